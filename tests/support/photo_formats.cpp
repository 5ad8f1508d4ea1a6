/*
 * Encodes a picture as the bytes of a PNG, TIFF, HEIC or DNG file, with a chosen orientation,
 * colour profile or transparency. RgbRow first turns the picture's rows into the byte order the
 * encoders take. PNG goes straight into a string, while TIFF and HEIC pass through a temporary
 * file that ReadAndRemove reads back and deletes. DNG is put together by hand from TIFF
 * directories, without a library. ClaimingSize patches the size fields of a finished file and
 * leaves its pixel data as it was.
 */
#include "support/photo_formats.h"

#include <libheif/heif.h>
#include <png.h>
#include <tiffio.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// The picture's row y as red, green, blue (and alpha) bytes.
std::vector<uint8_t> RgbRow(const PictureSurface& picture, int y, bool alpha) {
    const size_t channels = alpha ? 4 : 3;
    std::vector<uint8_t> row(static_cast<size_t>(picture.width) * channels);
    const uint8_t* bgr = picture.RowFromTop(y);
    for (int x = 0; x < picture.width; ++x) {
        uint8_t* to = row.data() + static_cast<size_t>(x) * channels;
        // Integer division puts the odd column in the clear half: a row 5 pixels wide is opaque at
        // x = 0 and 1 and clear from 2 on.
        const bool clear = alpha && x >= picture.width / 2;
        // The source holds blue, green, red, so its indexes run backwards.
        to[0] = clear ? 0 : bgr[x * 3 + 2];
        to[1] = clear ? 0 : bgr[x * 3 + 1];
        to[2] = clear ? 0 : bgr[x * 3];
        if (alpha) to[3] = clear ? 0 : 255;
    }
    return row;
}

// A TIFF structure holding only the orientation tag, as the eXIf chunk carries it.
std::string OrientationTiff(int orientation) {
    // The length is passed because the literal holds zero bytes, the first of which would
    // otherwise end it. The orientation and the seven zeros after it fill the entry's four-byte
    // value and the four-byte offset of the next directory, zero for none: 26 bytes in all.
    std::string tiff("II*\0\x08\0\0\0\x01\0\x12\x01\x03\0\x01\0\0\0", 18);
    tiff += static_cast<char>(orientation);
    tiff += std::string(7, '\0');
    return tiff;
}

// libpng calls this repeatedly while it writes; the io pointer is the string given to
// png_set_write_fn.
void AppendToString(png_structp png, png_bytep data, size_t length) {
    static_cast<std::string*>(png_get_io_ptr(png))->append(reinterpret_cast<char*>(data), length);
}

// Empty but needed: given null instead, libpng uses its default flush, which takes the io pointer
// for a FILE.
void Flush(png_structp) {}

// A missing file gives an empty string: the stream fails quietly and remove merely returns false.
std::string ReadAndRemove(const std::filesystem::path& path) {
    std::string bytes;
    {
        // Closed before the removal: Windows removes no file that is open.
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::filesystem::remove(path);
    return bytes;
}

// The process id keeps test programs running side by side apart, and the counter keeps the calls
// within one process apart.
std::filesystem::path UniqueTemporary(const char* extension) {
    static int count = 0;
    return std::filesystem::temp_directory_path() / ("vextrona_photo_" + std::to_string(getpid()) +
                                                     "_" + std::to_string(++count) + extension);
}

// Little-endian TIFF directories whose values longer than four bytes follow each directory.
struct Field {
    uint16_t tag;
    uint16_t type;  // 1 byte, 2 text, 3 short, 4 long, 5 rational
    // Counted in values of the type, not in bytes: three shorts have a count of 3 and a value of 6
    // bytes.
    uint32_t count;
    // Already in file byte order, and as long as the type and count say; Directory does not check
    // that.
    std::string value;
};

// Bits above the low 16 are dropped: 0x12345 becomes the bytes 45 23.
std::string Le16(uint32_t v) {
    return {static_cast<char>(v & 0xFF), static_cast<char>(v >> 8 & 0xFF)};
}
std::string Le32(uint32_t v) {
    return Le16(v & 0xFFFF) + Le16(v >> 16);
}
Field Short(uint16_t tag, uint32_t value) {
    return {tag, 3, 1, Le16(value)};
}
Field Long(uint16_t tag, uint32_t value) {
    return {tag, 4, 1, Le32(value)};
}
// TIFF counts the closing zero as part of a text, so a text of four letters has a count of 5 and
// no longer fits inside its entry.
Field Text(uint16_t tag, const std::string& text) {
    return {tag, 2, static_cast<uint32_t>(text.size() + 1), text + '\0'};
}

// The directory placed at `at`, pointing on to `next`.
std::string Directory(const std::vector<Field>& fields, uint32_t at, uint32_t next) {
    // The entries keep the order of `fields`, so the caller must list the tags in ascending order,
    // as TIFF requires.
    std::string entries = Le16(static_cast<uint32_t>(fields.size()));
    std::string overflow;
    // Long values start behind the two-byte entry count, the 12-byte entries and the four-byte
    // pointer to the next directory. With 16 fields at 8 that is 8 + 2 + 192 + 4 = 206.
    const uint32_t overflowAt = at + 2 + 12 * static_cast<uint32_t>(fields.size()) + 4;
    for (const Field& f : fields) {
        entries += Le16(f.tag) + Le16(f.type) + Le32(f.count);
        // A value of up to four bytes sits in the entry itself, padded with zeros; a longer one
        // leaves its file offset there.
        if (f.value.size() <= 4) {
            entries += f.value + std::string(4 - f.value.size(), '\0');
        } else {
            entries += Le32(overflowAt + static_cast<uint32_t>(overflow.size()));
            overflow += f.value;
            // TIFF wants values at even offsets, so a text of 5 bytes takes up 6. `at` must be
            // even for this to hold.
            if (overflow.size() % 2 != 0) overflow += '\0';
        }
    }
    return entries + Le32(next) + overflow;
}

}  // namespace

std::string PngPhoto(const PictureSurface& stored, const PhotoExtras& extras, PngLayout layout) {
    std::string file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    png_set_write_fn(png, &file, AppendToString, Flush);
    const bool alpha = extras.transparentRight;
    const int type = layout == PngLayout::kGrey      ? PNG_COLOR_TYPE_GRAY
                     : layout == PngLayout::kPalette ? PNG_COLOR_TYPE_PALETTE
                     : alpha                         ? PNG_COLOR_TYPE_RGBA
                                                     : PNG_COLOR_TYPE_RGB;
    png_set_IHDR(png, info, static_cast<png_uint_32>(stored.width),
                 static_cast<png_uint_32>(stored.height), layout == PngLayout::kRgb16 ? 16 : 8,
                 type, layout == PngLayout::kInterlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    if (!extras.iccProfile.empty()) {
        png_set_iCCP(png, info, "camera", 0,
                     reinterpret_cast<png_const_bytep>(extras.iccProfile.data()),
                     static_cast<png_uint_32>(extras.iccProfile.size()));
    }
    std::string exif = OrientationTiff(extras.orientation);
    // Orientation 1 is upright, which a reader assumes without the chunk.
    if (extras.orientation != 1) {
        png_set_eXIf_1(png, info, static_cast<png_uint_32>(exif.size()),
                       reinterpret_cast<png_bytep>(exif.data()));
    }
    std::vector<png_color> palette;
    std::vector<std::vector<uint8_t>> rows;
    for (int y = 0; y < stored.height; ++y) {
        // Grey and palette rows are requested without alpha, so their pixels lie 3 bytes apart, as
        // `p` expects.
        const std::vector<uint8_t> rgb = RgbRow(stored, y, alpha && type == PNG_COLOR_TYPE_RGBA);
        std::vector<uint8_t> row;
        for (int x = 0; x < stored.width; ++x) {
            const uint8_t* p = rgb.data() + static_cast<size_t>(x) * 3;
            if (layout == PngLayout::kGrey) {
                row.push_back(p[2]);
            } else if (layout == PngLayout::kPalette) {
                // A linear search gives colours their indexes in order of first appearance: red,
                // red, blue become 0, 0, 1. Beyond 256 colours the index would no longer fit its
                // byte.
                size_t index = 0;
                while (index < palette.size() &&
                       (palette[index].red != p[0] || palette[index].green != p[1] ||
                        palette[index].blue != p[2])) {
                    ++index;
                }
                if (index == palette.size()) palette.push_back({p[0], p[1], p[2]});
                row.push_back(static_cast<uint8_t>(index));
            } else if (layout == PngLayout::kRgb16) {
                // Each 16-bit sample its 8-bit value twice: 0xAB is 0xABAB.
                for (int c = 0; c < 3; ++c) row.insert(row.end(), 2, p[c]);
            }
        }
        // The 8-bit RGB layouts add nothing in the loop above, and their empty row is replaced by
        // the whole row, with alpha if requested.
        rows.push_back(row.empty() ? RgbRow(stored, y, alpha) : row);
    }
    // The palette is complete only after the last row, and it must be set before png_write_png
    // writes the header chunks.
    if (layout == PngLayout::kPalette) {
        png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
    }
    // png_set_rows keeps these pointers without copying the pixels, so `rows` and `pointers` must
    // stay alive and unchanged until png_write_png returns.
    std::vector<png_bytep> pointers;
    for (std::vector<uint8_t>& row : rows) pointers.push_back(row.data());
    png_set_rows(png, info, pointers.data());
    png_write_png(png, info, PNG_TRANSFORM_IDENTITY, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

namespace {

// The stored picture as an 8-bit RGB (or RGBA) TIFF file, LZW-compressed, in strips of 8
// rows or, with a tile side, in tiles.
std::string RgbTiff(const PictureSurface& stored, const PhotoExtras& extras, uint32_t tileSide) {
    const std::filesystem::path path = UniqueTemporary(".tif");
    TIFF* tiff = TIFFOpen(path.string().c_str(), "w");
    const bool alpha = extras.transparentRight;
    const uint16_t channels = alpha ? 4 : 3;
    // The tags come before the pixels because libtiff fixes the layout of the file at the first
    // write.
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(stored.width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(stored.height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, channels);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_RGB);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    if (tileSide == 0) {
        TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
    } else {
        TIFFSetField(tiff, TIFFTAG_TILEWIDTH, tileSide);
        TIFFSetField(tiff, TIFFTAG_TILELENGTH, tileSide);
    }
    TIFFSetField(tiff, TIFFTAG_ORIENTATION, static_cast<uint16_t>(extras.orientation));
    // Says that the fourth sample is alpha and that the colours are not multiplied by it.
    if (alpha) {
        const uint16_t extra[] = {EXTRASAMPLE_UNASSALPHA};
        TIFFSetField(tiff, TIFFTAG_EXTRASAMPLES, 1, extra);
    }
    if (!extras.iccProfile.empty()) {
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(extras.iccProfile.size()),
                     extras.iccProfile.data());
    }
    if (tileSide == 0) {
        for (int y = 0; y < stored.height; ++y) {
            std::vector<uint8_t> row = RgbRow(stored, y, alpha);
            TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
        }
    } else {
        const auto side = static_cast<int>(tileSide);
        std::vector<uint8_t> tile(static_cast<size_t>(side) * side * channels);
        // Steps over the picture tile by tile. A 300 x 200 picture with a side of 64 gives 5
        // columns and 4 rows, 20 tiles; the last column covers 300 - 256 = 44 pixels and the last
        // row 200 - 192 = 8 lines.
        for (int top = 0; top < stored.height; top += side) {
            for (int left = 0; left < stored.width; left += side) {
                // A tile is written at full size even at the picture's edge, so the buffer is
                // cleared to keep the previous tile's pixels out of the unused part.
                std::fill(tile.begin(), tile.end(), uint8_t{0});
                for (int y = top; y < std::min(top + side, stored.height); ++y) {
                    const std::vector<uint8_t> row = RgbRow(stored, y, alpha);
                    const int count = std::min(side, stored.width - left);
                    // At most `count` pixels are copied, but the target advances by the full tile
                    // side for each line.
                    std::copy_n(row.begin() + static_cast<ptrdiff_t>(left) * channels,
                                count * channels,
                                tile.begin() + static_cast<ptrdiff_t>(y - top) * side * channels);
                }
                // TIFFWriteTile takes the position of a pixel in the tile, not the tile's number.
                TIFFWriteTile(tiff, tile.data(), static_cast<uint32_t>(left),
                              static_cast<uint32_t>(top), 0, 0);
            }
        }
    }
    // Closing writes out the directory, so the file can be read back only after this.
    TIFFClose(tiff);
    return ReadAndRemove(path);
}

}  // namespace

std::string TiffPhoto(const PictureSurface& stored, const PhotoExtras& extras) {
    return RgbTiff(stored, extras, 0);
}

// TIFF requires tile sides to be multiples of 16, which 64 is.
std::string TiledTiffPhoto(const PictureSurface& stored, const PhotoExtras& extras) {
    return RgbTiff(stored, extras, 64);
}

// `inks` must hold at least width x height x 4 bytes, row after row from the top; the size is not
// checked.
std::string CmykTiff(const std::vector<uint8_t>& inks, int width, int height,
                     const std::string& iccProfile) {
    const std::filesystem::path path = UniqueTemporary(".tif");
    TIFF* tiff = TIFFOpen(path.string().c_str(), "w");
    TIFFSetField(tiff, TIFFTAG_IMAGEWIDTH, static_cast<uint32_t>(width));
    TIFFSetField(tiff, TIFFTAG_IMAGELENGTH, static_cast<uint32_t>(height));
    TIFFSetField(tiff, TIFFTAG_BITSPERSAMPLE, 8);
    TIFFSetField(tiff, TIFFTAG_SAMPLESPERPIXEL, 4);
    TIFFSetField(tiff, TIFFTAG_PHOTOMETRIC, PHOTOMETRIC_SEPARATED);
    TIFFSetField(tiff, TIFFTAG_INKSET, INKSET_CMYK);
    TIFFSetField(tiff, TIFFTAG_PLANARCONFIG, PLANARCONFIG_CONTIG);
    TIFFSetField(tiff, TIFFTAG_COMPRESSION, COMPRESSION_LZW);
    TIFFSetField(tiff, TIFFTAG_ROWSPERSTRIP, 8);
    if (!iccProfile.empty()) {
        TIFFSetField(tiff, TIFFTAG_ICCPROFILE, static_cast<uint32_t>(iccProfile.size()),
                     iccProfile.data());
    }
    std::vector<uint8_t> row(static_cast<size_t>(width) * 4);
    for (int y = 0; y < height; ++y) {
        // Copied because TIFFWriteScanline takes a buffer it may change. At a width of 10, row 3
        // starts at byte 120.
        std::copy_n(inks.begin() + static_cast<ptrdiff_t>(row.size()) * y, row.size(), row.begin());
        TIFFWriteScanline(tiff, row.data(), static_cast<uint32_t>(y), 0);
    }
    TIFFClose(tiff);
    return ReadAndRemove(path);
}

std::string HeicPhoto(const PictureSurface& stored, const PhotoExtras& extras) {
    heif_context* context = heif_context_alloc();
    heif_encoder* encoder = nullptr;
    // Nothing but the context has to be freed on this early way out.
    if (heif_context_get_encoder_for_format(context, heif_compression_HEVC, &encoder).code !=
        heif_error_Ok) {
        heif_context_free(context);
        return {};
    }
    heif_encoder_set_lossy_quality(encoder, 95);
    const bool alpha = extras.transparentRight;
    heif_image* image = nullptr;
    heif_image_create(stored.width, stored.height, heif_colorspace_RGB,
                      alpha ? heif_chroma_interleaved_RGBA : heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, stored.width, stored.height, 8);
    // libheif may pad its rows, so they are copied one at a time, with `stride` as the step in the
    // plane.
    int stride = 0;
    uint8_t* plane = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    for (int y = 0; y < stored.height; ++y) {
        const std::vector<uint8_t> row = RgbRow(stored, y, alpha);
        std::copy(row.begin(), row.end(), plane + static_cast<size_t>(y) * stride);
    }
    if (!extras.iccProfile.empty()) {
        heif_image_set_raw_color_profile(image, "prof", extras.iccProfile.data(),
                                         extras.iccProfile.size());
    }
    heif_encoding_options* options = heif_encoding_options_alloc();
    // libheif numbers its orientations 1 to 8 as EXIF does, so a cast is enough.
    options->image_orientation = static_cast<heif_orientation>(extras.orientation);
    // The options hold just a pointer to this profile, so it is freed after the encoding; it stays
    // null when no primaries are requested.
    heif_color_profile_nclx* nclx = nullptr;
    if (extras.nclxPrimaries != 0) {
        nclx = heif_nclx_color_profile_alloc();
        heif_nclx_color_profile_set_color_primaries(nclx,
                                                    static_cast<uint16_t>(extras.nclxPrimaries));
        heif_nclx_color_profile_set_transfer_characteristics(
            nclx, heif_transfer_characteristic_IEC_61966_2_1);
        heif_nclx_color_profile_set_matrix_coefficients(nclx,
                                                        heif_matrix_coefficients_ITU_R_BT_601_6);
        nclx->full_range_flag = 1;
        // On the picture and as a box of its own, which is where readers look for it.
        heif_image_set_nclx_color_profile(image, nclx);
        options->output_nclx_profile = nclx;
        // Left on, this workaround would keep the nclx box out of the file.
        options->macOS_compatibility_workaround_no_nclx_profile = 0;
    }
    heif_context_encode_image(context, image, encoder, options, nullptr);
    heif_encoding_options_free(options);
    if (nclx != nullptr) heif_nclx_color_profile_free(nclx);
    heif_encoder_release(encoder);
    heif_image_release(image);
    // The context holds the encoded picture by now, so the image and encoder could be released,
    // but the context must last until the file is written.
    const std::filesystem::path path = UniqueTemporary(".heic");
    heif_context_write_to_file(context, path.string().c_str());
    heif_context_free(context);
    return ReadAndRemove(path);
}

std::string DngPhoto(int width, int height, const std::string& previewJpeg, int previewWidth,
                     int previewHeight, int orientation) {
    const auto w = static_cast<uint32_t>(width);
    const auto h = static_cast<uint32_t>(height);
    // Two bytes per sample, both 0x10, so a sample reads as 0x1010 in either byte order.
    const std::string raw(static_cast<size_t>(w) * h * 2, '\x10');
    const bool preview = !previewJpeg.empty();
    // The first directory: the preview (or, without one, a tiny grey thumbnail of its own
    // kind), the camera and the DNG version; the raw data in its sub-directory.
    const auto first = [&](uint32_t subAt, uint32_t previewAt) {
        return std::vector<Field>{
            Long(254, 1),
            Long(256, preview ? static_cast<uint32_t>(previewWidth) : 1),
            Long(257, preview ? static_cast<uint32_t>(previewHeight) : 1),
            {258, 3, 3, Le16(8) + Le16(8) + Le16(8)},
            Short(259, preview ? 7 : 1),
            Short(262, preview ? 6 : 2),
            Text(271, "Vextrona"),
            Text(272, "Test"),
            Long(273, previewAt),
            Short(274, static_cast<uint32_t>(orientation)),
            Short(277, 3),
            Long(278, preview ? static_cast<uint32_t>(previewHeight) : 1),
            Long(279, preview ? static_cast<uint32_t>(previewJpeg.size()) : 3),
            Long(330, subAt),
            {50706, 1, 4, std::string("\x01\x04\x00\x00", 4)},
            Text(50708, "Vextrona Test"),
        };
    };
    const auto sub = [&](uint32_t rawAt) {
        return std::vector<Field>{
            Long(254, 0),
            Long(256, w),
            Long(257, h),
            Short(258, 16),
            Short(259, 1),
            Short(262, 32803),
            Long(273, rawAt),
            Short(277, 1),
            Long(278, h),
            Long(279, static_cast<uint32_t>(raw.size())),
            {33421, 3, 2, Le16(2) + Le16(2)},
            {33422, 1, 4, std::string("\x00\x01\x01\x02", 4)},
            Short(50717, 4095),
        };
    };
    const uint32_t firstAt = 8;
    // An offset takes four bytes inside its entry whatever its value, so a directory built with
    // zeros has its final size. The first one takes 234 bytes and the second 162, which puts subAt
    // at 8 + 234 = 242 and previewAt at 242 + 162 = 404.
    const auto firstSize = static_cast<uint32_t>(Directory(first(0, 0), firstAt, 0).size());
    const uint32_t subAt = firstAt + firstSize;
    const auto subSize = static_cast<uint32_t>(Directory(sub(0), subAt, 0).size());
    const uint32_t previewAt = subAt + subSize;
    // Without a preview one pixel of three bytes is stored, matching the width, height and byte
    // count of 1, 1 and 3 in the first directory; rawAt is then 407.
    const std::string previewBytes = preview ? previewJpeg : std::string(3, '\x80');
    const uint32_t rawAt = previewAt + static_cast<uint32_t>(previewBytes.size());
    // The parts must be joined in the order in which their offsets were added up above.
    return std::string("II*\0", 4) + Le32(firstAt) +
           Directory(first(subAt, previewAt), firstAt, 0) + Directory(sub(rawAt), subAt, 0) +
           previewBytes + raw;
}

namespace {

// The CRC-32 that PNG uses, worked out bit by bit without a table.
uint32_t Crc32(const std::string& bytes) {
    uint32_t crc = 0xFFFFFFFF;
    for (const char c : bytes) {
        crc ^= static_cast<uint8_t>(c);
        // 0 - (crc & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
        // is applied just for a set bit.
        for (int bit = 0; bit < 8; ++bit) crc = crc >> 1 ^ (0xEDB88320 & (0 - (crc & 1)));
    }
    return ~crc;
}

// PNG and HEIF store numbers with the high byte first: 300 becomes 00 00 01 2C.
std::string Be32(uint32_t v) {
    return {static_cast<char>(v >> 24), static_cast<char>(v >> 16 & 0xFF),
            static_cast<char>(v >> 8 & 0xFF), static_cast<char>(v & 0xFF)};
}

// Starts at the highest byte: for 2C 01 the value goes from 0x01 to 0x012C, which is 300. The cast
// keeps bytes from 0x80 up from turning negative, and at + count must lie within the string.
uint32_t ReadLe(const std::string& bytes, size_t at, int count) {
    uint32_t value = 0;
    for (int i = count - 1; i >= 0; --i) value = value << 8 | static_cast<uint8_t>(bytes[at + i]);
    return value;
}

}  // namespace

// The first bytes choose the format, and whatever is neither PNG nor little-endian TIFF is handled
// as HEIC. Each replacement is as long as what it replaces, so the offsets stored in the file stay
// right.
std::string ClaimingSize(const std::string& file, uint32_t width, uint32_t height) {
    std::string bytes = file;
    if (bytes.starts_with("\x89PNG")) {
        // IHDR's data at 16, its CRC over the type and data at 29.
        bytes.replace(16, 8, Be32(width) + Be32(height));
        // Computed after the new size is in place, over the 4 type bytes and 13 data bytes from 12
        // on; with the old CRC a reader could reject the header before looking at the size.
        bytes.replace(29, 4, Be32(Crc32(bytes.substr(12, 17))));
    } else if (bytes.starts_with("II*")) {
        const uint32_t directory = ReadLe(bytes, 4, 4);
        const uint32_t entries = ReadLe(bytes, directory, 2);
        for (uint32_t i = 0; i < entries; ++i) {
            // Skips the two-byte entry count, then 12 bytes for each earlier entry.
            const size_t entry = directory + 2 + 12 * i;
            const uint32_t tag = ReadLe(bytes, entry, 2);
            if (tag != 256 && tag != 257) continue;
            // The type is rewritten along with the value: a size stored as a short could not hold
            // more than 65535. The tag in the first two bytes stays.
            bytes.replace(entry + 2, 10, Le16(4) + Le32(1) + Le32(tag == 256 ? width : height));
        }
    } else {
        // Every picture size property: the coded picture's and the one shown.
        for (size_t ispe = bytes.find("ispe"); ispe != std::string::npos;
             ispe = bytes.find("ispe", ispe + 4)) {
            // The size follows the four letters of the name and four bytes of version and flags.
            bytes.replace(ispe + 8, 8, Be32(width) + Be32(height));
        }
    }
    return bytes;
}
