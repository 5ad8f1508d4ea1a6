#pragma once

#include <cstdint>

#include "picture/picture_surface.h"
#include "picture/quarter_turn.h"

// Turns the picture by 90 degrees counter-clockwise: a W x H picture becomes H x W, its
// top edge the left edge.
void RotateSurface90(PictureSurface& picture);

// Turns the picture as `turn` says; a quarter turn exchanges its width and height.
void TurnSurface(PictureSurface& picture, QuarterTurn turn);

// Turns w x h rows (24-bit row format) about the centre by `angle` radians, clockwise on
// screen for a positive angle, sampling the source bilinearly with a sine and cosine of 10
// fraction bits; destination pixels that no source pixel reaches are left as they are.
// `threads` 0 uses every core.
void RotateDibBilinear(int w, int h, const uint8_t* source, uint8_t* destination, double angle,
                       int threads = 0);

// The same in double precision, pixel by pixel: the yardstick for RotateDibBilinear.
void RotateDibBilinearReference(int w, int h, const uint8_t* source, uint8_t* destination,
                                double angle);
