#include "picture/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

// Where the reader is in the file's bytes.
struct MemorySource {
    const uint8_t* data;
    size_t size;
    size_t at;
};

void ReadFromMemory(png_structp png, png_bytep into, size_t length) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (length > source->size - source->at) png_error(png, "read past the end");
    std::memcpy(into, source->data + source->at, length);
    source->at += length;
}

// Errors jump back to the step that runs; warnings are not shown anywhere.
void OnError(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void OnWarning(png_structp, png_const_charp) {}

// The library's reader and its information, destroyed with the holder whatever happened.
class PngReader {
  public:
    PngReader()
        : png_(png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnError, OnWarning)),
          info_(png_ ? png_create_info_struct(png_) : nullptr) {}
    ~PngReader() { png_destroy_read_struct(&png_, info_ ? &info_ : nullptr, nullptr); }
    PngReader(const PngReader&) = delete;
    PngReader& operator=(const PngReader&) = delete;

    bool Usable() const { return png_ != nullptr && info_ != nullptr; }
    png_structp Png() const { return png_; }
    png_infop Info() const { return info_; }

  private:
    png_structp png_;
    png_infop info_;
};

// Every step that may jump is a small function whose locals are all trivially
// destructible, so the jump skips no destructor.
// `storedRowBytes`: the bytes of a row as the file stores it, before it is widened.
bool ReadInfo(png_structp png, png_infop info, MemorySource& source, size_t& storedRowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_set_read_fn(png, &source, ReadFromMemory);
    png_read_info(png, info);
    storedRowBytes = png_get_rowbytes(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

bool ReadRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // The eXIf chunk may follow the pixels.
    png_read_end(png, info);
    return true;
}

// The orientation of the eXIf chunk, which holds a TIFF structure (some writers put the
// JPEG marker's "Exif\0\0" before it).
int OrientationOf(png_structp png, png_infop info) {
    png_uint_32 size = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &size, &exif) == 0 || exif == nullptr) return kUpright;
    static constexpr uint8_t kName[] = {'E', 'x', 'i', 'f', 0, 0};
    if (size >= sizeof kName && std::equal(kName, kName + sizeof kName, exif)) {
        return ExifOrientation(exif + sizeof kName, size - sizeof kName);
    }
    return ExifOrientation(exif, size);
}

std::vector<uint8_t> ProfileOf(png_structp png, png_infop info) {
    png_charp name = nullptr;
    int compression = 0;
    png_bytep profile = nullptr;
    png_uint_32 size = 0;
    if (png_get_iCCP(png, info, &name, &compression, &profile, &size) == 0 || profile == nullptr) {
        return {};
    }
    return {profile, profile + size};
}

}  // namespace

bool ReadPngFile(const uint8_t* data, size_t size, StoredPhoto& photo) {
    PngReader reader;
    if (!reader.Usable()) return false;
    png_structp png = reader.Png();
    png_infop info = reader.Info();
    MemorySource source{data, size, 0};
    size_t storedRowBytes = 0;
    if (!ReadInfo(png, info, source, storedRowBytes)) return false;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Deflate makes at most 1032 bytes of every byte it is given (and each row has a filter
    // byte): a file too small for its rows is refused before they are allocated.
    constexpr unsigned long long kMostInflated = 1032;
    if (!PhotoSizeReadable(width, height) ||
        (storedRowBytes + 1) * static_cast<unsigned long long>(height) >
            kMostInflated * static_cast<unsigned long long>(size)) {
        return false;
    }
    const size_t channels = png_get_channels(png, info);
    if (png_get_rowbytes(png, info) != width * channels || (channels != 3 && channels != 4)) {
        return false;
    }
    // Interlaced files need every row at once; the decoded rows then become the picture's.
    std::vector<uint8_t> decoded(static_cast<size_t>(width) * channels * height);
    std::vector<png_bytep> rows(height);
    for (png_uint_32 y = 0; y < height; ++y) rows[y] = decoded.data() + y * width * channels;
    if (!ReadRows(png, info, rows.data())) return false;

    StoredPhoto read;
    StartPicture(read.pixels, static_cast<int>(width), static_cast<int>(height));
    for (png_uint_32 y = 0; y < height; ++y) {
        uint8_t* row = read.pixels.RowFromTop(static_cast<int>(y));
        if (channels == 4) {
            RgbaRowOverWhite(rows[y], static_cast<int>(width), false, row);
        } else {
            RgbRowToBgr(rows[y], static_cast<int>(width), row);
        }
    }
    read.orientation = OrientationOf(png, info);
    read.iccProfile = ProfileOf(png, info);
    photo = std::move(read);
    return true;
}
