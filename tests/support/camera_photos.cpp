/*
 * Builds JPEG files in memory through libjpeg, makes EXIF blocks and pictures for them, and reads
 * samples or the component count back. OrientationExif and GpsExif lay out a TIFF structure with
 * TiffWriter and return it in the form CameraJpeg writes behind an APP1 marker. Codecs and writers
 * are local to each call, so calls share no state.
 */
#include "support/camera_photos.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

// Bytes of a TIFF structure in one byte order.
class TiffWriter {
  public:
    // The header takes 8 bytes and gives 8 as the offset of the first directory, so the caller's
    // next write has to be that directory's entry count.
    explicit TiffWriter(bool motorola) : motorola_(motorola) {
        bytes_ = motorola ? "MM" : "II";
        Short(42);
        Long(8);
    }
    void Short(uint16_t value) {
        Byte(motorola_ ? value >> 8 : value);
        Byte(motorola_ ? value : value >> 8);
    }
    void Long(uint32_t value) {
        Short(static_cast<uint16_t>(motorola_ ? value >> 16 : value));
        Short(static_cast<uint16_t>(motorola_ ? value : value >> 16));
    }
    // Appends 12 bytes. The last four hold the value itself if it fits, otherwise its offset from
    // the start of the TIFF header.
    void Entry(uint16_t tag, uint16_t type, uint32_t count, uint32_t value) {
        Short(tag);
        Short(type);
        Long(count);
        // A single SHORT fills the first two bytes of the value field in both byte orders. As a
        // Long in Motorola order, orientation 6 would become 00 00 00 06 and read back as 0.
        if (type == 3 && count == 1) {
            Short(static_cast<uint16_t>(value));
            Short(0);
        } else {
            Long(value);
        }
    }
    void Text(const std::string& text) { bytes_ += text; }
    size_t Size() const { return bytes_.size(); }
    // The length is given because the zero bytes would otherwise end the string after "Exif".
    // Offsets count from the byte order mark, so the prefix is added only here.
    std::string Exif() const { return std::string("Exif\0\0", 6) + bytes_; }

  private:
    void Byte(unsigned value) { bytes_ += static_cast<char>(value & 0xFF); }

    bool motorola_;
    std::string bytes_;
};

}  // namespace

std::string CameraJpeg(const PictureSurface& picture, const CameraMarkers& markers, int quality) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    // Given a null buffer, libjpeg allocates one and replaces it as it grows. Address and size are
    // final only after jpeg_finish_compress, and the caller has to free it.
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(picture.width);
    codec.image_height = static_cast<JDIMENSION>(picture.height);
    codec.input_components = markers.grey ? 1 : 3;
    codec.in_color_space = markers.grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    // The defaults depend on the input colour space, so that is set first; quality, progression
    // and arithmetic coding follow, as this call would reset them.
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    if (markers.progressive) jpeg_simple_progression(&codec);
    codec.arith_code = markers.arithmetic ? TRUE : FALSE;
    jpeg_start_compress(&codec, TRUE);
    // Markers have to go between jpeg_start_compress and the first scanline.
    if (!markers.exif.empty()) {
        jpeg_write_marker(&codec, JPEG_APP0 + 1,
                          reinterpret_cast<const JOCTET*>(markers.exif.data()),
                          static_cast<unsigned>(markers.exif.size()));
    }
    if (!markers.iccProfile.empty()) {
        jpeg_write_icc_profile(&codec, reinterpret_cast<const JOCTET*>(markers.iccProfile.data()),
                               static_cast<unsigned>(markers.iccProfile.size()));
    }
    std::vector<JSAMPLE> grey(static_cast<size_t>(picture.width));
    while (codec.next_scanline < codec.image_height) {
        const uint8_t* row = picture.RowFromTop(static_cast<int>(codec.next_scanline));
        JSAMPROW rows[1] = {const_cast<JSAMPLE*>(row)};
        if (markers.grey) {
            for (int x = 0; x < picture.width; ++x) grey[static_cast<size_t>(x)] = row[x * 3];
            rows[0] = grey.data();
        }
        jpeg_write_scanlines(&codec, rows, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

std::string CmykJpeg(const std::vector<uint8_t>& inks, int width, int height, bool ycck,
                     const std::string& iccProfile) {
    jpeg_compress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_compress(&codec);
    unsigned char* buffer = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&codec, &buffer, &size);
    codec.image_width = static_cast<JDIMENSION>(width);
    codec.image_height = static_cast<JDIMENSION>(height);
    codec.input_components = 4;
    codec.in_color_space = JCS_CMYK;
    jpeg_set_defaults(&codec);
    // Replaces the file colour space the defaults chose. For YCCK the library converts the first
    // three inks and passes black through.
    jpeg_set_colorspace(&codec, ycck ? JCS_YCCK : JCS_CMYK);
    jpeg_set_quality(&codec, 100, TRUE);
    jpeg_start_compress(&codec, TRUE);
    if (!iccProfile.empty()) {
        jpeg_write_icc_profile(&codec, reinterpret_cast<const JOCTET*>(iccProfile.data()),
                               static_cast<unsigned>(iccProfile.size()));
    }
    while (codec.next_scanline < codec.image_height) {
        // The inks have no row padding: at width 10, row 3 starts at byte 120.
        JSAMPROW row[1] = {
            const_cast<JSAMPLE*>(inks.data() + static_cast<size_t>(codec.next_scanline) *
                                                   static_cast<size_t>(width) * 4)};
        jpeg_write_scanlines(&codec, row, 1);
    }
    jpeg_finish_compress(&codec);
    jpeg_destroy_compress(&codec);
    std::string file(reinterpret_cast<const char*>(buffer), size);
    std::free(buffer);
    return file;
}

std::vector<uint8_t> DecodedInks(const std::string& jpeg) {
    jpeg_decompress_struct codec{};
    jpeg_error_mgr errors{};
    codec.err = jpeg_std_error(&errors);
    jpeg_create_decompress(&codec);
    jpeg_mem_src(&codec, reinterpret_cast<const unsigned char*>(jpeg.data()),
                 static_cast<unsigned long>(jpeg.size()));
    jpeg_read_header(&codec, TRUE);
    // Has to come after the header is read, which picks a default, and before decompression
    // starts. YCCK is converted, so both kinds yield four inks per pixel.
    codec.out_color_space = JCS_CMYK;
    jpeg_start_decompress(&codec);
    std::vector<uint8_t> inks(static_cast<size_t>(codec.output_width) * codec.output_height * 4);
    while (codec.output_scanline < codec.output_height) {
        JSAMPROW row[1] = {inks.data() +
                           static_cast<size_t>(codec.output_scanline) * codec.output_width * 4};
        jpeg_read_scanlines(&codec, row, 1);
    }
    jpeg_finish_decompress(&codec);
    jpeg_destroy_decompress(&codec);
    return inks;
}

// Walks the segments from byte 2, just past the start-of-image marker, to the first frame header
// 0xC0 to 0xC2. The loop condition keeps the read at offset 9 in bounds.
int JpegComponents(const std::string& jpeg) {
    size_t at = 2;
    while (at + 9 < jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
        const auto marker = static_cast<uint8_t>(jpeg[at + 1]);
        if (marker >= 0xC0 && marker <= 0xC2) return static_cast<uint8_t>(jpeg[at + 9]);
        // The length counts its own two bytes but not the marker's: a segment of length 16 at byte
        // 2 leads to byte 20.
        at += 2 + (static_cast<size_t>(static_cast<uint8_t>(jpeg[at + 2])) << 8 |
                   static_cast<uint8_t>(jpeg[at + 3]));
    }
    return 0;
}

std::string OrientationExif(int orientation, bool motorola) {
    TiffWriter tiff(motorola);
    tiff.Short(2);
    tiff.Entry(0x010F, 2, 4, 0x004E4143);  // a make, before the tag looked for
    tiff.Entry(0x0112, 3, 1, static_cast<uint32_t>(orientation));
    tiff.Long(0);
    return tiff.Exif();
}

std::string GpsExif() {
    TiffWriter tiff(false);
    // Directory 0 at 8: three entries; GPS directory after it; texts after that.
    const uint32_t gpsAt = 8 + 2 + 3 * 12 + 4;
    const uint32_t gpsEntries = 4;
    // The GPS directory starts at 50 and the texts at 104; the serial's 13 bytes, with its closing
    // zero, put the rationals at 117. The writes below have to keep this order and these sizes, or
    // the offsets point elsewhere.
    const uint32_t textAt = gpsAt + 2 + gpsEntries * 12 + 4;
    const std::string serial = std::string(kGpsSerial) + '\0';
    tiff.Short(3);
    tiff.Entry(0x0112, 3, 1, 1);
    tiff.Entry(0x8825, 4, 1, gpsAt);
    tiff.Entry(0xA431, 2, static_cast<uint32_t>(serial.size()), textAt);
    tiff.Long(0);
    const uint32_t rationalsAt = textAt + static_cast<uint32_t>(serial.size());
    tiff.Short(static_cast<uint16_t>(gpsEntries));
    // In Intel order the letter comes first in the value field and a zero follows, so the two-byte
    // text fits inline.
    tiff.Entry(0x0001, 2, 2, 'N');
    tiff.Entry(0x0002, 5, 3, rationalsAt);
    tiff.Entry(0x0003, 2, 2, 'E');
    tiff.Entry(0x0004, 5, 3, rationalsAt + 24);
    tiff.Long(0);
    tiff.Text(serial);
    // Pairs of numerator and denominator: 2961 over 100 is 29.61 seconds. Three pairs take 24
    // bytes, hence the longitude's offset.
    for (const uint32_t value : {35u, 1u, 39u, 1u, 2961u, 100u, 139u, 1u, 41u, 1u, 3690u, 100u}) {
        tiff.Long(value);
    }
    return tiff.Exif();
}

// Computes where each upright pixel lands in the stored picture; orientations 5 to 8 swap the
// axes. At width 4, height 3 and orientation 6, the top-left pixel goes to column 0, row 3, the
// bottom-left corner, and a clockwise quarter turn brings it back.
PictureSurface StoredAs(const PictureSurface& upright, int orientation) {
    const int w = upright.width;
    const int h = upright.height;
    const bool turned = orientation >= 5;
    PictureSurface stored;
    stored.Create(turned ? h : w, turned ? w : h, 0);
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            int sx = x;
            int sy = y;
            switch (orientation) {
                case 2:
                    sx = w - 1 - x;
                    break;
                case 3:
                    sx = w - 1 - x, sy = h - 1 - y;
                    break;
                case 4:
                    sy = h - 1 - y;
                    break;
                case 5:
                    sx = y, sy = x;
                    break;
                case 6:
                    sx = y, sy = w - 1 - x;
                    break;
                case 7:
                    sx = h - 1 - y, sy = w - 1 - x;
                    break;
                case 8:
                    sx = h - 1 - y, sy = x;
                    break;
                default:
                    break;
            }
            const uint8_t* from = upright.RowFromTop(y) + x * 3;
            uint8_t* to = stored.RowFromTop(sy) + sx * 3;
            to[0] = from[0];
            to[1] = from[1];
            to[2] = from[2];
        }
    }
    return stored;
}

PictureSurface Quadrants(int width, int height, const uint32_t (&colours)[4]) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The row picks 0 or 2 and the column adds 0 or 1. Halves round down, so width 5 gives
            // 2 columns on the left and 3 on the right.
            const uint32_t colour = colours[(y < height / 2 ? 0 : 2) + (x < width / 2 ? 0 : 1)];
            uint8_t* p = picture.RowFromTop(y) + x * 3;
            p[0] = static_cast<uint8_t>(colour >> 16);
            p[1] = static_cast<uint8_t>(colour >> 8);
            p[2] = static_cast<uint8_t>(colour);
        }
    }
    return picture;
}
