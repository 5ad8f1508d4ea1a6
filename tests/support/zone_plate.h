#pragma once

#include <optional>
#include <string>

#include "picture/picture_surface.h"

// A grey zone plate: 128 + 100 cos(pi k r^2) around the chart's centre, so that its local
// frequency along each axis is k times the distance from the centre along that axis
// (cycles per chart pixel), reaching `edgeFrequency` at the left and right edges.
PictureSurface ZonePlate(int width, int height, double edgeFrequency);

// The zone plate's amplitude.
constexpr double kZoneAmplitude = 100;

// How a reduction of the whole zone plate to `scaled`'s size treats it, on the green bytes.
// Each scaled pixel sees the chart's local frequency at its place, in cycles per scaled pixel
// (the chart's frequency there times the reduction), along each axis; the larger of the two
// decides, as for a separable filter:
// - aliasing: where it is 0.5 or more (at and beyond the scaled picture's Nyquist frequency),
//   a faithful reduction is flat; the RMS of the pixels about their mean there, in percent
//   of the chart's amplitude, is the moiré that folded back or leaked through;
// - detail contrast: where it lies in 0.2 to 0.35 (fine detail the scaled picture can hold),
//   the RMS about the mean over that of the chart's cosine (amplitude / sqrt 2): 1 keeps the
//   detail's contrast whole.
struct ZoneMeasures {
    double aliasing = 0;
    double detailContrast = 0;
};
ZoneMeasures MeasureZonePlate(const PictureSurface& scaled, int chartWidth, int chartHeight,
                              double edgeFrequency);

// The picture as a binary PPM file (red, green, blue), and back.
bool WritePpm(const PictureSurface& picture, const std::string& path);
std::optional<PictureSurface> ReadPpm(const std::string& path);

// ImageMagick's default resize (`convert -resize WxH!`) of the picture, through PPM files in
// `folder`; none when ImageMagick's convert cannot be run.
std::optional<PictureSurface> ImageMagickResize(const PictureSurface& picture, int width,
                                                int height, const std::string& folder);
