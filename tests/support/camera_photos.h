#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "picture/picture_surface.h"

// JPEG files as cameras, phones and retouching programs write them, for the readers' tests.

// What goes into a camera file besides the pixels.
struct CameraMarkers {
    std::string exif;        // the APP1 payload, "Exif\0\0" and the TIFF structure
    std::string iccProfile;  // split into APP2 "ICC_PROFILE" chunks
    bool grey = false;       // one component, from the pictures' blue bytes
    bool progressive = false;
    bool arithmetic = false;  // arithmetic coding in place of Huffman coding
};

// The picture compressed at `quality` with the markers.
std::string CameraJpeg(const PictureSurface& picture, const CameraMarkers& markers,
                       int quality = 95);

// Inks (cyan, magenta, yellow, black per pixel, stored as given, which Adobe's marker says
// are inverted) compressed at quality 100 as a CMYK or YCCK JPEG with the profile.
std::string CmykJpeg(const std::vector<uint8_t>& inks, int width, int height, bool ycck,
                     const std::string& iccProfile);
// The four-component samples of a CMYK or YCCK JPEG as the library decodes them.
std::vector<uint8_t> DecodedInks(const std::string& jpeg);

// The number of components in the frame header of a JPEG file; 0 without one.
int JpegComponents(const std::string& jpeg);

// An EXIF block whose first directory holds the orientation tag, in Intel or Motorola byte
// order.
std::string OrientationExif(int orientation, bool motorola = false);
// An EXIF block with orientation 1, a camera serial number and a GPS directory holding a
// position.
std::string GpsExif();
// The serial number GpsExif writes, to look for in files.
inline constexpr char kGpsSerial[] = "SN-4711-0815";

// The upright picture as a camera with the given EXIF orientation stores it.
PictureSurface StoredAs(const PictureSurface& upright, int orientation);

// A width x height picture in four quadrants of the given colours (0x00BBGGRR): top-left,
// top-right, bottom-left, bottom-right. Any turn or mirror of it tells itself apart.
PictureSurface Quadrants(int width, int height, const uint32_t (&colours)[4]);
