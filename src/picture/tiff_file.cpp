#include "picture/tiff_file.h"

#include <tiffio.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <utility>
#include <vector>

#include "picture/colour_profile.h"
#include "picture/stored_photo.h"

namespace {

// The file as libtiff reads it: through stdio, never written.
struct StreamFile {
    FILE* file;
    toff_t start;
    toff_t size;
};

tsize_t Read(thandle_t handle, tdata_t into, tsize_t length) {
    if (length < 0) return 0;
    auto* stream = static_cast<StreamFile*>(handle);
    return static_cast<tsize_t>(std::fread(into, 1, static_cast<size_t>(length), stream->file));
}

tsize_t Write(thandle_t, tdata_t, tsize_t) {
    return 0;
}

toff_t Seek(thandle_t handle, toff_t offset, int whence) {
    auto* stream = static_cast<StreamFile*>(handle);
    const long current = std::ftell(stream->file);
    if (current < 0) return static_cast<toff_t>(-1);
    const toff_t base = whence == SEEK_CUR   ? static_cast<toff_t>(current) - stream->start
                        : whence == SEEK_END ? stream->size
                                             : 0;
    const toff_t at = base + offset;
    if (at > stream->size ||
        std::fseek(stream->file, static_cast<long>(stream->start + at), SEEK_SET) != 0) {
        return static_cast<toff_t>(-1);
    }
    return at;
}

int Close(thandle_t) {
    return 0;
}

toff_t Size(thandle_t handle) {
    return static_cast<StreamFile*>(handle)->size;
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
constexpr size_t kBandBytes = size_t{1} << 20;
// A tile larger than this is read in bands of rows as a file in strips is, its tiles then
// decoded again for every band that crosses them.
constexpr size_t kTileBytes = size_t{16} << 20;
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

// A band of libtiff's RGBA pixels, `width` of them a row from stored column `left`, to the
// reducer.
void AddBand(const uint32_t* band, int top, int rows, int left, int width, PartReducer& reducer,
             std::vector<uint8_t>& bgr) {
    for (int y = std::max(top, reducer.FirstRow()) - top; y < rows; ++y) {
        // Packed as A, B, G, R from the high byte: in memory R, G, B, A.
        const auto* rgba = reinterpret_cast<const uint8_t*>(band + static_cast<size_t>(y) * width);
        RgbaRowOverWhite(rgba, width, true, bgr.data());
        reducer.AddPixels(top + y, left, width, bgr.data());
    }
}

// Every layout libtiff converts to RGBA, in bands of rows. A tiled file's band is a row of
// tiles, read a tile wide at a time, so that every tile is decoded once and only a tile's
// pixels are held in libtiff's form.
bool ReadThroughRgba(TIFF* tiff, uint32_t width, PartReducer& reducer) {
    char message[1024] = {};
    TIFFRGBAImage image{};
    if (TIFFRGBAImageOK(tiff, message) != 1 || TIFFRGBAImageBegin(&image, tiff, 1, message) != 1) {
        return false;
    }
    const std::unique_ptr<TIFFRGBAImage, ImageEnder> ender(&image);
    // The rows as stored, top row first; they are turned upright with the other formats.
    image.req_orientation = ORIENTATION_TOPLEFT;
    image.orientation = ORIENTATION_TOPLEFT;
    uint32_t tileWidth = 0;
    uint32_t tileRows = 0;
    const bool tiled =
        TIFFIsTiled(tiff) != 0 && TIFFGetField(tiff, TIFFTAG_TILEWIDTH, &tileWidth) == 1 &&
        TIFFGetField(tiff, TIFFTAG_TILELENGTH, &tileRows) == 1 && tileWidth > 0 && tileRows > 0 &&
        static_cast<unsigned long long>(tileWidth) * tileRows <= kTileBytes / sizeof(uint32_t);
    const size_t rowBytes = static_cast<size_t>(width) * sizeof(uint32_t);
    const auto bandRows =
        tiled ? tileRows
              : static_cast<uint32_t>(std::clamp<size_t>(kBandBytes / rowBytes, 1, kBandRows));
    const auto pieceWidth = tiled ? std::min(tileWidth, width) : width;
    std::vector<uint32_t> band(static_cast<size_t>(pieceWidth) * bandRows);
    std::vector<uint8_t> bgr(static_cast<size_t>(pieceWidth) * 3);
    reducer.HoldBandsOf(static_cast<int>(bandRows));
    const auto first = static_cast<uint32_t>(reducer.FirstRow());
    const auto end = static_cast<uint32_t>(reducer.EndRow());
    const auto left =
        tiled ? static_cast<uint32_t>(reducer.FirstColumn()) / tileWidth * tileWidth : 0;
    const auto right = static_cast<uint32_t>(reducer.EndColumn());
    for (uint32_t top = tiled ? first / bandRows * bandRows : first; top < end; top += bandRows) {
        const uint32_t rows = std::min(bandRows, end - top);
        for (uint32_t x = left; x < right; x += pieceWidth) {
            const uint32_t columns = std::min(pieceWidth, width - x);
            image.row_offset = static_cast<int>(top);
            image.col_offset = static_cast<int>(x);
            if (TIFFRGBAImageGet(&image, band.data(), columns, rows) != 1) return false;
            AddBand(band.data(), static_cast<int>(top), static_cast<int>(rows), static_cast<int>(x),
                    static_cast<int>(columns), reducer, bgr);
        }
        reducer.RowsDone(static_cast<int>(top + rows));
    }
    return true;
}

// An 8-bit CMYK picture in strips, converted through its print profile, which libtiff's own
// conversion to RGBA leaves out. TIFF stores the inks as amounts (0: no ink). Strips are
// read from the top, so the rows above the part are decoded and passed over.
bool ReadCmykThroughProfile(TIFF* tiff, uint32_t width, const CmykToSrgb& profile,
                            PartReducer& reducer) {
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    std::vector<uint8_t> bgr(static_cast<size_t>(width) * 3);
    for (int y = 0; y < reducer.EndRow(); ++y) {
        if (TIFFReadScanline(tiff, row.data(), static_cast<uint32_t>(y), 0) != 1) return false;
        if (y < reducer.FirstRow()) continue;
        profile.ConvertRow(row.data(), static_cast<int>(width), bgr.data());
        reducer.AddRow(y, bgr.data());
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

bool ReadTiffFile(FILE* file, const PartChooser& choose, ReducedPhoto& photo) {
    static const bool silent = SilenceMessages();
    static_cast<void>(silent);
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 0, SEEK_END) != 0) return false;
    const long end = std::ftell(file);
    if (end < start || std::fseek(file, start, SEEK_SET) != 0) return false;
    StreamFile stream{file, static_cast<toff_t>(start), static_cast<toff_t>(end - start)};
    // "m": read through the functions above, never by mapping.
    const std::unique_ptr<TIFF, TiffCloser> tiff(
        TIFFClientOpen("photograph", "rm", &stream, Read, Write, Seek, Close, Size, Map, Unmap));
    if (!tiff) return false;
    uint32_t width = 0;
    uint32_t height = 0;
    if (TIFFGetField(tiff.get(), TIFFTAG_IMAGEWIDTH, &width) != 1 ||
        TIFFGetField(tiff.get(), TIFFTAG_IMAGELENGTH, &height) != 1 ||
        !PhotoSizeReadable(width, height) ||
        static_cast<unsigned long long>(width) * height > kMostPixelsPerByte * stream.size) {
        return false;
    }
    uint16_t orientation = ORIENTATION_TOPLEFT;
    TIFFGetFieldDefaulted(tiff.get(), TIFFTAG_ORIENTATION, &orientation);
    PartReducer reducer;
    if (!reducer.Plan(static_cast<int>(width), static_cast<int>(height),
                      orientation >= 1 && orientation <= 8 ? orientation : kUpright, choose)) {
        return false;
    }
    std::vector<uint8_t> profile = ProfileOf(tiff.get());
    const CmykToSrgb cmyk(IsPlainCmyk(tiff.get()) ? profile.data() : nullptr, profile.size(),
                          false);
    const bool throughProfile = cmyk.Usable();
    ReducedPhoto read;
    if (!(throughProfile ? ReadCmykThroughProfile(tiff.get(), width, cmyk, reducer)
                         : ReadThroughRgba(tiff.get(), width, reducer)) ||
        !reducer.Finish(read)) {
        return false;
    }
    // The CMYK profile has been applied; an RGB one is applied with the other formats'.
    if (!throughProfile) read.iccProfile = std::move(profile);
    photo = std::move(read);
    return true;
}
