#pragma once

#include "picture/picture_surface.h"
#include "picture/stretch.h"

// How many times its drawn size a photograph's part is decoded when ScalePhotograph is to
// draw it. The reader's own reduction works block by block and folds fine patterns back
// near its own resolution; with this much room the filter takes those out with the rest of
// what the target cannot hold (at twice, the moiré on a zone plate is a third above
// ImageMagick's full-resolution resize).
constexpr double kScaleRoom = 2.5;

// Scales the `from` part of a photograph onto the whole target with a separable windowed
// filter: Lanczos-3 widened by the ratio when reducing, so that detail finer than the target
// can hold is taken out instead of showing as moiré; Mitchell when enlarging. The pixels
// around `from` feed the filter at the part's edges, unless `edges` keeps it inside the part
// (a straightened picture is white around its turned part). The stretch of every photograph
// that becomes a slot picture. Nothing is drawn unless `from` lies inside the source.
enum class ScaleEdges { kSurroundingPixels, kPartOnly };
void ScalePhotograph(const PictureSurface& source, PictureRect from, PictureSurface& target,
                     ScaleEdges edges = ScaleEdges::kSurroundingPixels);

// As ScalePhotograph, for a part of a photograph as its file stores it: the target is the
// upright picture, and the turn is made on the scaled picture, which is far smaller than the
// part it comes from.
void ScalePhotographUpright(const PictureSurface& stored, PictureRect from, int orientation,
                            PictureSurface& target);
