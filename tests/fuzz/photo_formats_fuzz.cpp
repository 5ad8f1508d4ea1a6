// The readers of PNG, TIFF, HEIF and RAW files on arbitrary bytes, each as the format the
// first bytes tell, then turned and cut as an import does.
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string_view>

#include "fuzz_support.h"
#include "picture/heif_file.h"
#include "picture/part_reducer.h"
#include "picture/picture_format.h"
#include "picture/png_file.h"
#include "picture/raw_file.h"
#include "picture/tiff_file.h"

namespace {

using ReducedRead = std::function<bool(const PartChooser&, ReducedPhoto&)>;

// The reader of a file's bytes through stdio.
ReducedRead ThroughFile(bool (*read)(FILE*, const PartChooser&, ReducedPhoto&), const uint8_t* data,
                        size_t size) {
    // The view borrows the fuzzer's bytes and the lambda copies only the view, so the returned
    // reader may be called only while `data` lives.
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    return [read, bytes](const PartChooser& choose, ReducedPhoto& reduced) {
        // Each call opens a stream of its own, so a read does not depend on where an earlier one
        // stopped.
        const FileHandle file = MemoryFile(bytes);
        return file && read(file.get(), choose, reduced);
    };
}

// A reader that reduces as it decodes, asked for a centred part drawn small.
void CheckReduced(const ReducedRead& read) {
    // The width and height round up, so that even one pixel gives a part: w = 1 makes left 0 and
    // width 1, w = 7 makes left 1 and width 4.
    const PartChooser centre = [](int w, int h) {
        return WantedPart{{w / 4, h / 4, w - w / 2, h - h / 2}, 3, 2, 2.5};
    };
    ReducedPhoto reduced;
    if (!read(centre, reduced)) {
        Expect(!reduced.pixels.HoldsPicture(), "a refused photograph leaves the result alone");
        return;
    }
    const PictureSurface& pixels = reduced.pixels;
    Expect(pixels.width > 0 && pixels.height > 0, "a read photograph has a size");
    Expect(pixels.pixels.size() == pixels.Stride() * static_cast<size_t>(pixels.height),
           "rows are all there");
    Expect(reduced.orientation >= 1 && reduced.orientation <= 8, "an orientation of EXIF's");
    const PictureRect& part = reduced.part;
    // `part` counts in the reduced pixels that were kept, not in the full photograph, so it is
    // held against the sides of `pixels`.
    Expect(part.width > 0 && part.height > 0 && part.left >= 0 && part.top >= 0 &&
               part.left + part.width <= pixels.width && part.top + part.height <= pixels.height,
           "the part lies inside what was kept");
    PictureSurface picture;
    PictureRect upright;
    int fullWidth = 0;
    int fullHeight = 0;
    // The full sizes start at 0, so the check after this call fails if the step leaves them unset.
    FinishReducedPhoto(reduced, picture, upright, fullWidth, fullHeight, nullptr);
    Expect(fullWidth > 0 && fullHeight > 0, "the full size is known");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    switch (FormatOf(data, size)) {
        case PictureFormat::kPng:
            CheckReduced(ThroughFile(ReadPngFile, data, size));
            break;
        case PictureFormat::kTiff:
            CheckReduced(ThroughFile(ReadTiffFile, data, size));
            // Many RAW formats are built on TIFF, so bytes taken for TIFF go to the preview reader
            // too, whether or not the TIFF reader refused them.
            [[fallthrough]];
        case PictureFormat::kRaw: {
            RawPreview preview;
            if (ReadRawPreview(data, size, preview) == RawRead::kPreview) {
                Expect(!preview.jpeg.empty() && preview.jpeg.size() <= size,
                       "a preview is part of the file");
            }
            break;
        }
        case PictureFormat::kHeif:
            // The HEIF reader takes the bytes themselves and needs no stream, so this case does
            // without ThroughFile.
            CheckReduced([data, size](const PartChooser& choose, ReducedPhoto& reduced) {
                return ReadHeifFile(data, size, choose, reduced);
            });
            break;
        default:
            break;
    }
    return 0;
}
