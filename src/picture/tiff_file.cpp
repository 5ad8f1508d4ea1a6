#include "picture/tiff_file.h"

#include <tiffio.h>

#include <algorithm>
#include <cstring>
#include <utility>
#include <vector>

#include "picture/colour_profile.h"

namespace {

// The file's bytes as libtiff reads them: from memory, never written.
struct MemoryFile {
    const uint8_t* data;
    size_t size;
    toff_t at;
};

tsize_t Read(thandle_t handle, tdata_t into, tsize_t length) {
    auto* file = static_cast<MemoryFile*>(handle);
    if (length < 0 || file->at >= file->size) return 0;
    const size_t count = std::min(static_cast<size_t>(length), file->size - file->at);
    std::memcpy(into, file->data + file->at, count);
    file->at += count;
    return static_cast<tsize_t>(count);
}

tsize_t Write(thandle_t, tdata_t, tsize_t) {
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto* file = static_cast<MemoryFile*>(handle);
    const toff_t base = whence == SEEK_CUR ? file->at : whence == SEEK_END ? file->size : 0;
    file->at = base + offset;
    return file->at;
}

int Close(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return static_cast<MemoryFile*>(handle)->size;
}

int Map(thandle_t, tdata_t*, toff_t*) {
    return 0;
}

void Unmap(thandle_t, tdata_t, toff_t) {}

struct TiffCloser {
    void operator()(TIFF* tiff) const { TIFFClose(tiff); }
};

struct ImageEnder {
    void operator()(TIFFRGBAImage* image) const { TIFFRGBAImageEnd(image); }
};

// Damaged files are refused, not reported; libtiff's messages would go to the error stream.
bool SilenceMessages() {
    TIFFSetErrorHandler(nullptr);
    TIFFSetWarningHandler(nullptr);
    return true;
}

// Rows converted per call, so that only a band of them is held in libtiff's form, and the
// most bytes a band takes unless a single row is larger.
constexpr uint32_t kBandRows = 64;
constexpr size_t kBandBytes = size_t{4} << 20;
// No compression of TIFF makes more than about 4096 bytes of one (LZW's longest string for a
// 12-bit code), so a photograph has at least one byte of file for this many pixels.
constexpr unsigned long long kMostPixelsPerByte = 4096;

std::vector<uint8_t> ProfileOf(TIFF* tiff) {
    uint32_t size = 0;
    void* profile = nullptr;
    if (TIFFGetField(tiff, TIFFTAG_ICCPROFILE, &size, &profile) != 1 || profile == nullptr) {
        return {};
    }
    const auto* bytes = static_cast<const uint8_t*>(profile);
    return {bytes, bytes + size};
}

// Every layout libtiff converts to RGBA, in bands of rows.
bool ReadThroughRgba(TIFF* tiff, uint32_t width, uint32_t height, StoredPhoto& read) {
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (TIFFRGBAImageOK(tiff, message) != 1 || TIFFRGBAImageBegin(&image, tiff, 1, message) != 1) {
        return false;
    }
    const std::unique_ptr<TIFFRGBAImage, ImageEnder> ender(&image);
    // The rows as stored, top row first; they are turned upright with the other formats.
    image.req_orientation = ORIENTATION_TOPLEFT;
    image.orientation = ORIENTATION_TOPLEFT;
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    const auto bandRows =
        static_cast<uint32_t>(std::clamp<size_t>(kBandBytes / rowBytes, 1, kBandRows));
    std::vector<uint32_t> band(static_cast<size_t>(width) * bandRows);
    for (uint32_t top = 0; top < height; top += bandRows) {
        const uint32_t rows = std::min(bandRows, height - top);
        image.row_offset = static_cast<int>(top);
        if (TIFFRGBAImageGet(&image, band.data(), width, rows) != 1) return false;
        // Allocated once the first band has decoded: a file that promises a large picture
        // and holds little costs nothing.
        if (top == 0) StartPicture(read.pixels, static_cast<int>(width), static_cast<int>(height));
        for (uint32_t y = 0; y < rows; ++y) {
            // Packed as A, B, G, R from the high byte: in memory R, G, B, A.
            const auto* rgba = reinterpret_cast<const uint8_t*>(band.data() + y * width);
            RgbaRowOverWhite(rgba, static_cast<int>(width), true,
                             read.pixels.RowFromTop(static_cast<int>(top + y)));
        }
    }
    return true;
}

// An 8-bit CMYK picture in strips, converted through its print profile, which libtiff's own
// conversion to RGBA leaves out. TIFF stores the inks as amounts (0: no ink).
bool ReadCmykThroughProfile(TIFF* tiff, uint32_t width, uint32_t height, const CmykToSrgb& profile,
                            StoredPhoto& read) {
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (uint32_t y = 0; y < height; ++y) {
        if (TIFFReadScanline(tiff, row.data(), y, 0) != 1) return false;
        if (y == 0) StartPicture(read.pixels, static_cast<int>(width), static_cast<int>(height));
        profile.ConvertRow(row.data(), static_cast<int>(width),
                           read.pixels.RowFromTop(static_cast<int>(y)));
    }
    return true;
}

// Whether the picture is 8-bit CMYK in strips, one sample after the other.
bool IsPlainCmyk(TIFF* tiff) {
    uint16_t photometric = 0;
    uint16_t samples = 0;
    uint16_t bits = 0;
    uint16_t planar = 0;
    uint16_t inks = 0;
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PHOTOMETRIC, &photometric);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_SAMPLESPERPIXEL, &samples);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_BITSPERSAMPLE, &bits);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_PLANARCONFIG, &planar);
    TIFFGetFieldDefaulted(tiff, TIFFTAG_INKSET, &inks);
    return photometric == PHOTOMETRIC_SEPARATED && samples == 4 && bits == 8 &&
           planar == PLANARCONFIG_CONTIG && inks == INKSET_CMYK && TIFFIsTiled(tiff) == 0;
}

}  // namespace

bool ReadTiffFile(const uint8_t* data, size_t size, StoredPhoto& photo) {
    static const bool silent = SilenceMessages();
    static_cast<void>(silent);
    MemoryFile file{data, size, 0};
    // "m": read through the functions above, never by mapping.
    const std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpen("photograph", "rm", &file, Read, Write, Seek, Close, Size, Map, Unmap));
    if (!tiff) return false;
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1 ||
        !PhotoSizeReadable(width, height) ||
        static_cast<unsigned long long>(width) * height > kMostPixelsPerByte * size) {
        return false;
    }
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);

    std::vector<uint8_t> profile = ProfileOf(tiff.get());
    const CmykToSrgb cmyk(IsPlainCmyk(tiff.get()) ? profile.data() : nullptr, profile.size(),
                          false);
    StoredPhoto read;
    const bool throughProfile = cmyk.Usable();
    if (!(throughProfile ? ReadCmykThroughProfile(tiff.get(), width, height, cmyk, read)
                         : ReadThroughRgba(tiff.get(), width, height, read))) {
        return false;
    }
    // The CMYK profile has been applied; an RGB one is applied with the other formats'.
    if (throughProfile) profile.clear();
    read.orientation = orientation >= 1 && orientation <= 8 ? orientation : kUpright;
    read.iccProfile = std::move(profile);
    photo = std::move(read);
    return true;
}
