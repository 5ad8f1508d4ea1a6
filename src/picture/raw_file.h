#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

// The JPEG preview a camera embeds in its RAW file, and how the RAW file says the picture
// is turned (an EXIF orientation).
struct RawPreview {
    std::vector<uint8_t> jpeg;
    int orientation = 1;
};

enum class RawRead {
    // Not a RAW file libraw knows (a plain TIFF picture, say).
    kNotRaw,
    // A RAW file without a JPEG preview of nearly the sensor's size.
    kNoPreview,
    kPreview,
};

// Finds the largest JPEG preview of a RAW file; a preview whose long side is less than half
// the sensor's is a thumbnail, too small for a slot picture cut from the photograph (a
// preview whose size libraw does not know is taken).
RawRead ReadRawPreview(const uint8_t* data, size_t size, RawPreview& preview);

// As ReadRawPreview, reading the file in pieces instead of holding it whole.
RawRead ReadRawPreviewFile(const std::string& path, RawPreview& preview);
