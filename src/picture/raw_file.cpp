/*
 * Pulls the embedded JPEG out of a RAW file without developing the sensor data. Both entry points
 * open a fresh libraw handle, one from memory and one from a path, and share PreviewOfOpened,
 * which judges the preview and copies it out. The handle closes itself on every return.
 */
#include "picture/raw_file.h"

#include <libraw/libraw.h>

#include <algorithm>
#include <memory>

namespace {

struct RawCloser {
    void operator()(libraw_data_t* raw) const { libraw_close(raw); }
};

// libraw's turn of the picture as an EXIF orientation.
int OrientationOfFlip(int flip) {
    // libraw's 5 is a quarter turn counter-clockwise, which EXIF calls 8; 3 and 6 mean the same in
    // both.
    switch (flip) {
        case 3:
            return 3;
        case 5:
            return 8;
        case 6:
            return 6;
        default:
            return 1;
    }
}

using RawHolder = std::unique_ptr<libraw_data_t, RawCloser>;

// Without the callbacks that report damaged data on the error stream.
RawHolder StartRaw() {
    return RawHolder(
        libraw_init(LIBRAW_OPIONS_NO_MEMERR_CALLBACK | LIBRAW_OPIONS_NO_DATAERR_CALLBACK));
}

RawRead PreviewOfOpened(libraw_data_t* raw, RawPreview& preview) {
    const int sensorLong = std::max(raw->sizes.width, raw->sizes.height);
    if (libraw_unpack_thumb(raw) != LIBRAW_SUCCESS) return RawRead::kNoPreview;
    const libraw_thumbnail_t& thumbnail = raw->thumbnail;
    const int previewLong = std::max(thumbnail.twidth, thumbnail.theight);
    // A 6000-pixel sensor accepts a preview 3000 pixels long and refuses one of 2999. A long side
    // of 0 counts as unknown and skips the size test.
    if (thumbnail.tformat != LIBRAW_THUMBNAIL_JPEG || thumbnail.thumb == nullptr ||
        thumbnail.tlength == 0 || (previewLong > 0 && 2 * previewLong < sensorLong)) {
        return RawRead::kNoPreview;
    }
    const auto* bytes = reinterpret_cast<const uint8_t*>(thumbnail.thumb);
    // Copied because the bytes belong to the handle, which frees them when the caller closes it.
    preview.jpeg.assign(bytes, bytes + thumbnail.tlength);
    preview.orientation = OrientationOfFlip(raw->sizes.flip);
    return RawRead::kPreview;
}

}  // namespace

RawRead ReadRawPreview(const uint8_t* data, size_t size, RawPreview& preview) {
    const RawHolder raw = StartRaw();
    // libraw only reads the buffer.
    if (!raw || libraw_open_buffer(raw.get(), const_cast<uint8_t*>(data), size) != LIBRAW_SUCCESS) {
        return RawRead::kNotRaw;
    }
    return PreviewOfOpened(raw.get(), preview);
}

RawRead ReadRawPreviewFile(const std::string& path, RawPreview& preview) {
    const RawHolder raw = StartRaw();
    if (!raw || libraw_open_file(raw.get(), path.c_str()) != LIBRAW_SUCCESS) {
        return RawRead::kNotRaw;
    }
    return PreviewOfOpened(raw.get(), preview);
}
