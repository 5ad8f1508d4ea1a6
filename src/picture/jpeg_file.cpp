#include "picture/jpeg_file.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// The warning codes, after the types they use.
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <utility>
#include <vector>

#include "picture/picture_file.h"

namespace {

// Rows handed to the library per call; it returns fewer when it has fewer ready.
constexpr JDIMENSION kRowsPerCall = 16;

// A fatal library error jumps back to the step that is running. Every step that may jump
// is a small function whose locals are all trivially destructible, so the jump skips no
// destructor; the codec objects are owned by the callers and released there.
struct ErrorManager {
    jpeg_error_mgr library;
    std::jmp_buf returnPoint;
};

[[noreturn]] void JumpBack(j_common_ptr codec) {
    std::longjmp(reinterpret_cast<ErrorManager*>(codec->err)->returnPoint, 1);
}

// Data that ends early or does not decode: the library would go on and fill the rest of
// the picture with grey, which must never be stored as a photograph.
bool IsDamage(int code) {
    return code == JWRN_JPEG_EOF || code == JWRN_HIT_MARKER || code == JWRN_HUFF_BAD_CODE ||
           code == JWRN_ARITH_BAD_CODE || code == JWRN_MUST_RESYNC;
}

// Damage ends the decode at once; other warnings (stray bytes before a marker, an unknown
// JFIF revision) and trace messages are not shown anywhere.
void OnMessage(j_common_ptr codec, int level) {
    if (level < 0 && IsDamage(codec->err->msg_code)) JumpBack(codec);
}

void SetUpErrors(ErrorManager& errors) {
    jpeg_std_error(&errors.library);
    errors.library.error_exit = JumpBack;
    errors.library.emit_message = OnMessage;
    errors.library.trace_level = 0;
}

std::jmp_buf& ReturnPoint(j_common_ptr codec) {
    return reinterpret_cast<ErrorManager*>(codec->err)->returnPoint;
}

// A codec object with its error manager, destroyed with the holder whatever happened.
template <class Struct, void (*Destroy)(Struct*)>
class Codec {
  public:
    Codec() {
        SetUpErrors(errors_);
        codec_.err = &errors_.library;
    }
    ~Codec() { Destroy(&codec_); }
    Codec(const Codec&) = delete;
    Codec& operator=(const Codec&) = delete;

    Struct& Get() { return codec_; }

  private:
    ErrorManager errors_{};
    Struct codec_{};
};
using Decompressor = Codec<jpeg_decompress_struct, jpeg_destroy_decompress>;
using Compressor = Codec<jpeg_compress_struct, jpeg_destroy_compress>;

// The numerator over 8 of the smallest scale whose output is at least twice the target.
unsigned ScaleFor(JDIMENSION width, JDIMENSION height, int targetWidth, int targetHeight) {
    if (targetWidth <= 0 || targetHeight <= 0) return 8;
    const auto reaches = [](JDIMENSION full, unsigned scale, int target) {
        return (static_cast<unsigned long long>(full) * scale + 7) / 8 >=
               2ULL * static_cast<unsigned>(target);
    };
    unsigned scale = 1;
    while (scale < 8 &&
           !(reaches(width, scale, targetWidth) && reaches(height, scale, targetHeight))) {
        ++scale;
    }
    return scale;
}

bool IsFourComponent(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// Reads the header and settles the output size and colours.
bool ReadHeader(jpeg_decompress_struct& codec, FILE* file, int targetWidth, int targetHeight) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_create_decompress(&codec);
    // Progressive files keep all coefficients in memory; beyond this the library gives up.
    codec.mem->max_memory_to_use = static_cast<long>(kMaxPictureBytes);
    jpeg_stdio_src(&codec, file);
    jpeg_read_header(&codec, TRUE);
    const unsigned scale =
        ScaleFor(codec.image_width, codec.image_height, targetWidth, targetHeight);
    if (scale < 8) {
        codec.scale_num = scale;
        codec.scale_denom = 8;
    }
    // Grey files are widened by the library; four-component files are converted here.
    codec.out_color_space = IsFourComponent(codec.jpeg_color_space) ? JCS_CMYK : JCS_EXT_BGR;
    jpeg_calc_output_dimensions(&codec);
    return true;
}

// One row of CMYK (as the library delivers it) to blue, green, red. Adobe files store
// the inks inverted, which is what nearly every CMYK JPEG is.
void CmykRowToBgr(const JSAMPLE* cmyk, JDIMENSION width, bool inverted, uint8_t* bgr) {
    for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, bgr += 3) {
        const unsigned flip = inverted ? 0 : 255;
        const unsigned c = cmyk[0] ^ flip;
        const unsigned m = cmyk[1] ^ flip;
        const unsigned y = cmyk[2] ^ flip;
        const unsigned k = cmyk[3] ^ flip;
        bgr[0] = static_cast<uint8_t>((y * k + 127) / 255);
        bgr[1] = static_cast<uint8_t>((m * k + 127) / 255);
        bgr[2] = static_cast<uint8_t>((c * k + 127) / 255);
    }
}

// Decodes every row straight into its place in `pixels` (bottom row first). `cmykRows`
// holds kRowsPerCall rows of four bytes per pixel, used only for four-component files.
bool DecodeRows(jpeg_decompress_struct& codec, uint8_t* pixels, size_t stride, JSAMPLE* cmykRows) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_start_decompress(&codec);
    const JDIMENSION height = codec.output_height;
    const size_t cmykStride = static_cast<size_t>(codec.output_width) * 4;
    const size_t pixelBytes = static_cast<size_t>(codec.output_width) * 3;
    JSAMPROW rows[kRowsPerCall];
    while (codec.output_scanline < height) {
        const JDIMENSION first = codec.output_scanline;
        const JDIMENSION wanted = std::min(kRowsPerCall, height - first);
        for (JDIMENSION i = 0; i < wanted; ++i) {
            rows[i] = cmykRows != nullptr ? cmykRows + i * cmykStride
                                          : pixels + (height - 1 - first - i) * stride;
        }
        const JDIMENSION got = jpeg_read_scanlines(&codec, rows, wanted);
        if (got == 0) return false;
        for (JDIMENSION i = 0; i < got; ++i) {
            uint8_t* row = pixels + (height - 1 - first - i) * stride;
            std::fill(row + pixelBytes, row + stride, uint8_t{0});
        }
        for (JDIMENSION i = 0; cmykRows != nullptr && i < got; ++i) {
            CmykRowToBgr(rows[i], codec.output_width, codec.saw_Adobe_marker,
                         pixels + (height - 1 - first - i) * stride);
        }
    }
    jpeg_finish_decompress(&codec);
    return true;
}

bool CompressRows(jpeg_compress_struct& codec, FILE* file, const PictureSurface& picture,
                  int quality) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = static_cast<JDIMENSION>(picture.width);
    codec.image_height = static_cast<JDIMENSION>(picture.height);
    codec.input_components = 3;
    codec.in_color_space = JCS_EXT_BGR;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    jpeg_start_compress(&codec, TRUE);
    JSAMPROW rows[kRowsPerCall];
    while (codec.next_scanline < codec.image_height) {
        const JDIMENSION first = codec.next_scanline;
        const JDIMENSION count = std::min(kRowsPerCall, codec.image_height - first);
        for (JDIMENSION i = 0; i < count; ++i) {
            // The library only reads the rows it is given.
            rows[i] = const_cast<JSAMPLE*>(picture.RowFromTop(static_cast<int>(first + i)));
        }
        if (jpeg_write_scanlines(&codec, rows, count) == 0) return false;
    }
    jpeg_finish_compress(&codec);
    return true;
}

}  // namespace

bool ReadJpegFile(FILE* file, int targetWidth, int targetHeight, PictureSurface& picture,
                  int& fullWidth, int& fullHeight) {
    Decompressor decompressor;
    jpeg_decompress_struct& codec = decompressor.Get();
    if (!ReadHeader(codec, file, targetWidth, targetHeight)) return false;
    const JDIMENSION width = codec.output_width;
    const JDIMENSION height = codec.output_height;
    if (width == 0 || height == 0) return false;
    const size_t bytes = RowStride(static_cast<int>(width)) * height;
    if (bytes > kMaxPictureBytes) return false;

    PictureSurface read;
    read.width = static_cast<int>(width);
    read.height = static_cast<int>(height);
    read.pixels.resize(bytes);
    std::vector<JSAMPLE> cmykRows;
    if (codec.out_color_space == JCS_CMYK) {
        cmykRows.resize(static_cast<size_t>(width) * 4 * kRowsPerCall);
    }
    if (!DecodeRows(codec, read.pixels.data(), read.Stride(),
                    cmykRows.empty() ? nullptr : cmykRows.data())) {
        return false;
    }
    fullWidth = static_cast<int>(codec.image_width);
    fullHeight = static_cast<int>(codec.image_height);
    picture = std::move(read);
    return true;
}

bool WriteJpegFile(FILE* file, const PictureSurface& picture, int quality) {
    Compressor compressor;
    return CompressRows(compressor.Get(), file, picture, quality);
}
