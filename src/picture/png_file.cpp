#include "picture/png_file.h"

#include <png.h>

#include <algorithm>
#include <cstdio>
#include <string_view>
#include <utility>
#include <vector>

#include "picture/stored_photo.h"

namespace {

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

void ToBgr(const uint8_t* row, int width, int channels, uint8_t* bgr) {
    if (channels == 4) {
        RgbaRowOverWhite(row, width, false, bgr);
    } else {
        RgbRowToBgr(row, width, bgr);
    }
}

// Every step that may jump is a small function whose locals are all trivially
// destructible, so the jump skips no destructor.
// `storedRowBytes`: the bytes of a row as the file stores it, before it is widened.
bool ReadInfo(png_structp png, png_infop info, FILE* file, size_t& storedRowBytes) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_init_io(png, file);
    png_read_info(png, info);
    storedRowBytes = png_get_rowbytes(png, info);
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    return true;
}

// An interlaced file needs every row at once.
bool ReadAllRows(png_structp png, png_infop info, png_bytepp rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_image(png, rows);
    // The eXIf chunk may follow the pixels.
    png_read_end(png, info);
    return true;
}

// The rows of the other files one at a time, each handed to `reducer` as it is decoded.
bool ReduceRows(png_structp png, png_infop info, png_bytep row, uint8_t* bgr, int width, int height,
                int channels, PartReducer* reducer) {
    if (setjmp(png_jmpbuf(png))) return false;
    for (int y = 0; y < height; ++y) {
        png_read_row(png, row, nullptr);
        if (y < reducer->FirstRow() || y >= reducer->EndRow()) continue;
        ToBgr(row, width, channels, bgr);
        reducer->AddRow(y, bgr);
    }
    png_read_end(png, info);
    return true;
}

// The orientation of an eXIf chunk's bytes, which hold a TIFF structure (some writers put
// the JPEG marker's "Exif\0\0" before it).
int ExifChunkOrientation(const uint8_t* exif, size_t size) {
    static constexpr uint8_t kName[] = {'E', 'x', 'i', 'f', 0, 0};
    if (size >= sizeof kName && std::equal(kName, kName + sizeof kName, exif)) {
        return ExifOrientation(exif + sizeof kName, size - sizeof kName);
    }
    return ExifOrientation(exif, size);
}

// The orientation of an eXIf chunk before the pixels, which the library has read.
bool OrientationBeforePixels(png_structp png, png_infop info, int& orientation) {
    png_uint_32 size = 0;
    png_bytep exif = nullptr;
    if (png_get_eXIf_1(png, info, &size, &exif) == 0 || exif == nullptr) return false;
    orientation = ExifChunkOrientation(exif, size);
    return true;
}

uint32_t BigEndian(const uint8_t* bytes) {
    return static_cast<uint32_t>(bytes[0]) << 24 | static_cast<uint32_t>(bytes[1]) << 16 |
           static_cast<uint32_t>(bytes[2]) << 8 | bytes[3];
}

// The orientation of an eXIf chunk after the pixels, which some writers put there: found by
// walking the chunks of the file from `start` before any row is decoded, since the part to
// decode depends on it. The file is left where it was.
int OrientationAfterPixels(FILE* file, long start) {
    // An EXIF block beyond this holds thumbnails, not an orientation worth reading.
    constexpr uint32_t kMostExifBytes = 1 << 20;
    const long at = std::ftell(file);
    if (at < 0 || std::fseek(file, start + 8, SEEK_SET) != 0) return kUpright;
    int orientation = kUpright;
    bool pastPixels = false;
    uint8_t header[8];
    while (std::fread(header, 1, sizeof header, file) == sizeof header) {
        const uint32_t length = BigEndian(header);
        const std::string_view type(reinterpret_cast<const char*>(header + 4), 4);
        if (type == "IEND" || length > 0x7FFFFFFF) break;
        if (type == "IDAT") pastPixels = true;
        if (type == "eXIf" && pastPixels && length <= kMostExifBytes) {
            std::vector<uint8_t> exif(length);
            if (std::fread(exif.data(), 1, length, file) != length) break;
            orientation = ExifChunkOrientation(exif.data(), length);
            break;
        }
        if (std::fseek(file, static_cast<long>(length) + 4, SEEK_CUR) != 0) break;
    }
    std::fseek(file, at, SEEK_SET);
    return orientation;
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

// Decodes the file from `start` into the part `choose` asks for.
bool ReadPng(FILE* file, long start, unsigned long long fileSize, const PartChooser& choose,
             ReducedPhoto& photo) {
    PngReader reader;
    if (!reader.Usable()) return false;
    png_structp png = reader.Png();
    png_infop info = reader.Info();
    size_t storedRowBytes = 0;
    if (!ReadInfo(png, info, file, storedRowBytes)) return false;
    const png_uint_32 width = png_get_image_width(png, info);
    const png_uint_32 height = png_get_image_height(png, info);
    // Deflate makes at most 1032 bytes of every byte it is given (and each row has a filter
    // byte): a file too small for its rows is refused before they are allocated.
    constexpr unsigned long long kMostInflated = 1032;
    if (!PhotoSizeReadable(width, height) ||
        (storedRowBytes + 1) * static_cast<unsigned long long>(height) > kMostInflated * fileSize) {
        return false;
    }
    const int channels = png_get_channels(png, info);
    if (png_get_rowbytes(png, info) != width * channels || (channels != 3 && channels != 4)) {
        return false;
    }
    const int w = static_cast<int>(width);
    const int h = static_cast<int>(height);
    int orientation = kUpright;
    if (!OrientationBeforePixels(png, info, orientation)) {
        orientation = OrientationAfterPixels(file, start);
    }
    PartReducer reducer;
    if (!reducer.Plan(w, h, orientation, choose)) return false;
    std::vector<uint8_t> bgr(static_cast<size_t>(w) * 3);
    if (png_get_interlace_type(png, info) == PNG_INTERLACE_NONE) {
        std::vector<uint8_t> row(static_cast<size_t>(w) * channels);
        if (!ReduceRows(png, info, row.data(), bgr.data(), w, h, channels, &reducer)) return false;
    } else {
        std::vector<uint8_t> decoded(static_cast<size_t>(w) * channels * height);
        std::vector<png_bytep> rows(height);
        for (int y = 0; y < h; ++y) {
            rows[y] = decoded.data() + static_cast<size_t>(y) * w * channels;
        }
        if (!ReadAllRows(png, info, rows.data())) return false;
        for (int y = reducer.FirstRow(); y < reducer.EndRow(); ++y) {
            ToBgr(rows[y], w, channels, bgr.data());
            reducer.AddRow(y, bgr.data());
        }
    }
    if (!reducer.Finish(photo)) return false;
    photo.iccProfile = ProfileOf(png, info);
    return true;
}

}  // namespace

bool ReadPngFile(FILE* file, const PartChooser& choose, ReducedPhoto& photo) {
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) return false;
    ReducedPhoto read;
    if (!ReadPng(file, start, static_cast<unsigned long long>(end - start), choose, read)) {
        return false;
    }
    photo = std::move(read);
    return true;
}
