#include "picture/jpeg_file.h"

// jpeglib.h needs FILE and size_t declared first.
#include <jpeglib.h>
// The warning codes, after the types they use.
#include <jerror.h>

#include <algorithm>
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <utility>
#include <vector>

#include "picture/centre_cut.h"
#include "picture/colour_profile.h"
#include "picture/orientation.h"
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

// Arithmetic-coded data that meets a marker goes on as zeros without a warning, so a few
// hundred bytes could promise a picture of a hundred million pixels and have it decoded row
// by row. In a single scan, a marker other than a restart met before the last row of blocks
// is being decoded is the data running out. Huffman-coded data warns when it runs out, and
// its reader looks ahead: small data often meets the end marker a row of blocks early.
bool DataEndedEarly(jpeg_decompress_struct& codec) {
    const int marker = codec.unread_marker;
    const bool restart = marker >= JPEG_RST0 && marker <= JPEG_RST0 + 7;
    return codec.arith_code && marker != 0 && !restart &&
           codec.input_iMCU_row < codec.total_iMCU_rows && !jpeg_has_multiple_scans(&codec);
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

// The numerator over 8 of the smallest scale at which `part` still has at least room times
// width x height pixels; full size when no size is asked for. The scales between the
// powers of two resample each block unevenly and fold fine detail back, so a part that is to
// be filtered (room above 1) is decoded only at 1/8, 1/4, 1/2 or full size.
unsigned ScaleFor(const PictureRect& part, int width, int height, double room) {
    if (width <= 0 || height <= 0) return 8;
    const double times = std::max(room, 1.0);
    const auto covers = [times](int length, unsigned scale, int wanted) {
        return static_cast<double>(length) * scale / 8 >= static_cast<double>(wanted) * times;
    };
    unsigned scale = 1;
    while (scale < 8 && !(covers(part.width, scale, width) && covers(part.height, scale, height))) {
        scale = times > 1 ? scale * 2 : scale + 1;
    }
    return scale;
}

bool IsFourComponent(J_COLOR_SPACE space) {
    return space == JCS_CMYK || space == JCS_YCCK;
}

// The EXIF block and the largest ICC profile (255 chunks) fit in this many bytes of APP1 and
// APP2 markers. The library keeps every such marker in memory, so a file that holds more
// has none of them kept: it is read as stored, in sRGB.
constexpr size_t kMaxMetadataBytes = size_t{256} * 65535;

// The bytes of the APP1 and APP2 markers before the first scan, passing over stray bytes
// between markers as the library does. The file is left where it was.
size_t MetadataBytes(FILE* file) {
    const long start = std::ftell(file);
    if (start < 0 || std::fseek(file, 2, SEEK_CUR) != 0) return 0;
    size_t total = 0;
    int previous = std::getc(file);
    for (;;) {
        const int marker = std::getc(file);
        if (previous == EOF || marker == EOF) break;
        if (previous != 0xFF || marker == 0xFF) {
            previous = marker;
            continue;
        }
        if (marker == 0xDA || marker == 0xD9) break;
        const int high = std::getc(file);
        const int low = std::getc(file);
        if (low == EOF) break;
        const long length = high << 8 | low;
        if (marker == JPEG_APP0 + 1 || marker == JPEG_APP0 + 2)
            total += static_cast<size_t>(length);
        // The length counts its own two bytes, which were read.
        if (std::fseek(file, length - 2, SEEK_CUR) != 0) break;
        previous = std::getc(file);
    }
    std::fseek(file, start, SEEK_SET);
    return total;
}

// The file read in large pieces as the library asks for them, so that the photograph is
// never held whole (the library's own file source reads 4 KB at a time).
constexpr size_t kSourceBytes = size_t{256} << 10;

struct FileSource {
    jpeg_source_mgr library;
    FILE* file;
    JOCTET* buffer;
};

void StartSource(j_decompress_ptr) {}
void EndSource(j_decompress_ptr) {}

boolean FillSource(j_decompress_ptr codec) {
    auto* source = reinterpret_cast<FileSource*>(codec->src);
    size_t got = std::fread(source->buffer, 1, kSourceBytes, source->file);
    if (got == 0) {
        // As the library's sources do: a warning, which ends the decode as damage, and an
        // end marker for the library to find should it go on.
        WARNMS(codec, JWRN_JPEG_EOF);
        source->buffer[0] = 0xFF;
        source->buffer[1] = JPEG_EOI;
        got = 2;
    }
    source->library.next_input_byte = source->buffer;
    source->library.bytes_in_buffer = got;
    return TRUE;
}

void SkipSource(j_decompress_ptr codec, long count) {
    if (count <= 0) return;
    jpeg_source_mgr& source = *codec->src;
    auto left = static_cast<size_t>(count);
    while (left > source.bytes_in_buffer) {
        left -= source.bytes_in_buffer;
        FillSource(codec);
    }
    source.next_input_byte += left;
    source.bytes_in_buffer -= left;
}

void UseFileSource(jpeg_decompress_struct& codec, FileSource& source) {
    source.library.init_source = StartSource;
    source.library.fill_input_buffer = FillSource;
    source.library.skip_input_data = SkipSource;
    source.library.resync_to_restart = jpeg_resync_to_restart;
    source.library.term_source = EndSource;
    source.library.bytes_in_buffer = 0;
    source.library.next_input_byte = nullptr;
    codec.src = &source.library;
}

bool ReadHeader(jpeg_decompress_struct& codec, FileSource& source) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_create_decompress(&codec);
    // The EXIF block (orientation) and the ICC profile; a marker holds at most 65533 bytes.
    const unsigned int kept = MetadataBytes(source.file) <= kMaxMetadataBytes ? 0xFFFF : 0;
    UseFileSource(codec, source);
    jpeg_save_markers(&codec, JPEG_APP0 + 1, kept);
    jpeg_save_markers(&codec, JPEG_APP0 + 2, kept);
    jpeg_read_header(&codec, TRUE);
    return true;
}

// The orientation of the first EXIF block; upright without one.
int OrientationOf(const jpeg_decompress_struct& codec) {
    static constexpr uint8_t kExif[] = {'E', 'x', 'i', 'f', 0, 0};
    for (jpeg_saved_marker_ptr marker = codec.marker_list; marker; marker = marker->next) {
        if (marker->marker != JPEG_APP0 + 1 || marker->data_length < sizeof kExif ||
            !std::equal(kExif, kExif + sizeof kExif, marker->data)) {
            continue;
        }
        return ExifOrientation(marker->data + sizeof kExif, marker->data_length - sizeof kExif);
    }
    return kUpright;
}

// The embedded ICC profile, put together from its chunks; empty without a complete one.
struct IccProfile {
    JOCTET* bytes = nullptr;
    unsigned int size = 0;

    IccProfile() = default;
    ~IccProfile() { std::free(bytes); }
    IccProfile(const IccProfile&) = delete;
    IccProfile& operator=(const IccProfile&) = delete;
};

bool ReadIccProfile(jpeg_decompress_struct& codec, IccProfile& profile) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    return jpeg_read_icc_profile(&codec, &profile.bytes, &profile.size) == TRUE;
}

// Settles the output size and colours.
bool SetOutput(jpeg_decompress_struct& codec, unsigned scale) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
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

// The rows and columns of the output to decode.
struct Region {
    JDIMENSION left;
    JDIMENSION top;
    JDIMENSION width;
    JDIMENSION height;
};

// Where batch row i (counted from the region's top row `first`) goes in `picture`.
uint8_t* RowOf(PictureSurface& picture, JDIMENSION first, JDIMENSION i) {
    return picture.RowFromTop(static_cast<int>(first + i));
}

// `profile`: the file's CMYK profile, when it has a usable one.
void FinishBatch(const jpeg_decompress_struct& codec, PictureSurface& picture, JDIMENSION first,
                 JSAMPROW* rows, JDIMENSION got, bool cmyk, const CmykToSrgb* profile) {
    const size_t pixelBytes = static_cast<size_t>(picture.width) * 3;
    for (JDIMENSION i = 0; i < got; ++i) {
        uint8_t* row = RowOf(picture, first, i);
        if (cmyk && profile) {
            profile->ConvertRow(rows[i], picture.width, row);
        } else if (cmyk) {
            CmykRowToBgr(rows[i], codec.output_width, codec.saw_Adobe_marker, row);
        }
        std::fill(row + pixelBytes, row + picture.Stride(), uint8_t{0});
    }
}

// Decodes the region's rows straight into their places in `picture` (bottom row first),
// which is allocated only once the first rows have decoded: a file that promises a huge
// picture and holds little costs nothing. `staging` holds kRowsPerCall rows of four bytes
// per pixel. `region.left` and `region.width` receive the columns the library delivers.
bool DecodeRows(jpeg_decompress_struct& codec, Region& region, PictureSurface& picture,
                JSAMPLE* staging, const CmykToSrgb* profile) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_start_decompress(&codec);
    if (region.left > 0 || region.width < codec.output_width) {
        jpeg_crop_scanline(&codec, &region.left, &region.width);
    }
    if (region.top > 0 && jpeg_skip_scanlines(&codec, region.top) != region.top) return false;
    if (DataEndedEarly(codec)) return false;
    const bool cmyk = codec.out_color_space == JCS_CMYK;
    const size_t stagingStride = static_cast<size_t>(codec.output_width) * 4;
    const JDIMENSION end = region.top + region.height;
    JSAMPROW rows[kRowsPerCall];
    bool first = true;
    while (codec.output_scanline < end) {
        const JDIMENSION at = codec.output_scanline - region.top;
        const JDIMENSION wanted = std::min(kRowsPerCall, end - codec.output_scanline);
        for (JDIMENSION i = 0; i < wanted; ++i) {
            rows[i] = cmyk || first ? staging + i * stagingStride : RowOf(picture, at, i);
        }
        const JDIMENSION got = jpeg_read_scanlines(&codec, rows, wanted);
        if (got == 0 || DataEndedEarly(codec)) return false;
        if (first) {
            picture.width = static_cast<int>(codec.output_width);
            picture.height = static_cast<int>(region.height);
            picture.pixels.resize(picture.Stride() * region.height);
            for (JDIMENSION i = 0; !cmyk && i < got; ++i) {
                std::copy_n(rows[i], static_cast<size_t>(picture.width) * 3, RowOf(picture, at, i));
            }
            first = false;
        }
        FinishBatch(codec, picture, at, rows, got, cmyk, profile);
    }
    // Rows below the region are not needed; when every row was read, the end is checked.
    if (codec.output_scanline == codec.output_height) jpeg_finish_decompress(&codec);
    return true;
}

// Whether every pixel is grey: such a picture is stored with one component, as a grey
// JPEG, which holds the same pixels in fewer bytes.
bool IsGrey(const PictureSurface& picture) {
    const size_t pixelBytes = static_cast<size_t>(picture.width) * 3;
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* row = picture.RowFromTop(y);
        for (size_t i = 0; i < pixelBytes; i += 3) {
            if (row[i] != row[i + 1] || row[i] != row[i + 2]) return false;
        }
    }
    return true;
}

// Rows for the compressor: the picture's own, or their grey values in `grey` (kRowsPerCall
// rows of the picture's width).
void GatherRows(const PictureSurface& picture, JDIMENSION first, JDIMENSION count, JSAMPLE* grey,
                JSAMPROW* rows) {
    for (JDIMENSION i = 0; i < count; ++i) {
        const uint8_t* row = picture.RowFromTop(static_cast<int>(first + i));
        if (grey == nullptr) {
            // The library only reads the rows it is given.
            rows[i] = const_cast<JSAMPLE*>(row);
            continue;
        }
        rows[i] = grey + static_cast<size_t>(i) * static_cast<size_t>(picture.width);
        for (int x = 0; x < picture.width; ++x) rows[i][x] = row[static_cast<size_t>(x) * 3];
    }
}

// A file with Huffman tables made for this picture (the same pixels as with the standard
// tables, in fewer bytes) and no marker but the JFIF one.
bool CompressRows(jpeg_compress_struct& codec, FILE* file, const PictureSurface& picture,
                  int quality, JpegCoding coding, JSAMPLE* grey) {
    if (setjmp(ReturnPoint(reinterpret_cast<j_common_ptr>(&codec)))) return false;
    jpeg_create_compress(&codec);
    jpeg_stdio_dest(&codec, file);
    codec.image_width = static_cast<JDIMENSION>(picture.width);
    codec.image_height = static_cast<JDIMENSION>(picture.height);
    codec.input_components = grey ? 1 : 3;
    codec.in_color_space = grey ? JCS_GRAYSCALE : JCS_EXT_BGR;
    jpeg_set_defaults(&codec);
    jpeg_set_quality(&codec, quality, TRUE);
    codec.optimize_coding = TRUE;
    // The library's own series of scans, the one its cjpeg -progressive writes.
    if (coding == JpegCoding::kProgressive) jpeg_simple_progression(&codec);
    jpeg_start_compress(&codec, TRUE);
    JSAMPROW rows[kRowsPerCall];
    while (codec.next_scanline < codec.image_height) {
        const JDIMENSION first = codec.next_scanline;
        const JDIMENSION count = std::min(kRowsPerCall, codec.image_height - first);
        GatherRows(picture, first, count, grey, rows);
        if (jpeg_write_scanlines(&codec, rows, count) == 0) return false;
    }
    jpeg_finish_compress(&codec);
    return true;
}

}  // namespace

bool ReadJpegSize(FILE* file, int& width, int& height) {
    std::vector<JOCTET> buffer(kSourceBytes);
    FileSource source{{}, file, buffer.data()};
    Decompressor decompressor;
    jpeg_decompress_struct& codec = decompressor.Get();
    if (!ReadHeader(codec, source)) return false;
    const int sw = static_cast<int>(codec.image_width);
    const int sh = static_cast<int>(codec.image_height);
    if (sw <= 0 || sh <= 0) return false;
    const bool swaps = SwapsSides(OrientationOf(codec));
    width = swaps ? sh : sw;
    height = swaps ? sw : sh;
    return true;
}

bool ReadJpegFile(FILE* file, const PartChooser& choose, PictureSurface& picture, PictureRect& part,
                  int& fullWidth, int& fullHeight, int* storedOrientation, int givenOrientation) {
    std::vector<JOCTET> buffer(kSourceBytes);
    FileSource source{{}, file, buffer.data()};
    Decompressor decompressor;
    jpeg_decompress_struct& codec = decompressor.Get();
    if (!ReadHeader(codec, source)) return false;
    const int sw = static_cast<int>(codec.image_width);
    const int sh = static_cast<int>(codec.image_height);
    if (sw <= 0 || sh <= 0 || static_cast<unsigned long long>(sw) * sh > kMaxJpegPixels) {
        return false;
    }
    // The caller sees the picture upright; the file is decoded as stored and only the
    // decoded part is turned.
    const int orientation =
        givenOrientation == kOrientationOfFile ? OrientationOf(codec) : givenOrientation;
    const bool swaps = SwapsSides(orientation);
    const int uw = swaps ? sh : sw;
    const int uh = swaps ? sw : sh;
    WantedPart wanted{{0, 0, uw, uh}, 0, 0};
    if (choose) wanted = choose(uw, uh);
    if (wanted.part.width <= 0 || wanted.part.height <= 0 || wanted.part.left < 0 ||
        wanted.part.top < 0 || wanted.part.left > uw - wanted.part.width ||
        wanted.part.top > uh - wanted.part.height) {
        return false;
    }
    const PictureRect cut = UprightRect(wanted.part, InverseOrientation(orientation), uw, uh);
    if (swaps) std::swap(wanted.width, wanted.height);
    if (!SetOutput(codec, ScaleFor(cut, wanted.width, wanted.height, wanted.room))) return false;
    const int width = static_cast<int>(codec.output_width);
    const int height = static_cast<int>(codec.output_height);
    if (width <= 0 || height <= 0) return false;
    const PictureRect scaled = ScaleRect(cut, sw, sh, width, height);
    Region region{static_cast<JDIMENSION>(scaled.left), static_cast<JDIMENSION>(scaled.top),
                  static_cast<JDIMENSION>(scaled.width), static_cast<JDIMENSION>(scaled.height)};
    // The library may widen the columns to whole blocks.
    const size_t bytes = RowStride(width) * region.height;
    if (bytes > kMaxPictureBytes) return false;
    // Progressive files keep every coefficient in memory: the library gives up rather than
    // take more than the picture's budget leaves.
    codec.mem->max_memory_to_use = static_cast<long>(kMaxPictureBytes - bytes);

    IccProfile profile;
    const bool hasProfile = ReadIccProfile(codec, profile);
    const bool fourComponent = IsFourComponent(codec.jpeg_color_space);
    const CmykToSrgb cmykProfile(fourComponent && hasProfile ? profile.bytes : nullptr,
                                 profile.size, codec.saw_Adobe_marker);
    std::vector<JSAMPLE> staging(static_cast<size_t>(width) * 4 * kRowsPerCall);
    PictureSurface read;
    if (!DecodeRows(codec, region, read, staging.data(),
                    cmykProfile.Usable() ? &cmykProfile : nullptr)) {
        return false;
    }
    // The profile of a grey file describes grey, which the conversion leaves alone.
    if (hasProfile && !fourComponent) ConvertToSrgb(profile.bytes, profile.size, read);
    const PictureRect stored{scaled.left - static_cast<int>(region.left), 0, scaled.width,
                             scaled.height};
    if (storedOrientation != nullptr) {
        part = stored;
        *storedOrientation = orientation;
    } else {
        part = UprightRect(stored, orientation, read.width, read.height);
        TurnUpright(read, orientation);
    }
    fullWidth = uw;
    fullHeight = uh;
    picture = std::move(read);
    return true;
}

bool WriteJpegFile(FILE* file, const PictureSurface& picture, int quality, JpegCoding coding) {
    std::vector<JSAMPLE> grey;
    if (IsGrey(picture)) grey.resize(static_cast<size_t>(picture.width) * kRowsPerCall);
    Compressor compressor;
    return CompressRows(compressor.Get(), file, picture, quality, coding,
                        grey.empty() ? nullptr : grey.data());
}
