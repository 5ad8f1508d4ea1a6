/*
 * Reads a picture file by opening it, telling its format from the first bytes and passing it to
 * the matching reader; ReadPictureFile and ReadPicturePart both go through ReadFile for this. PNG,
 * TIFF and HEIF are reduced while being read and completed by FinishReducedPhoto, JPEG streams go
 * straight to their own reader, and a BMP is read whole and then cut. A RAW file is shown by its
 * embedded JPEG preview. Writing picks JPEG or BMP by the file name and commits the new file only
 * after the writer succeeds.
 */
#include "picture/picture_file.h"

#include <cstdio>
#include <memory>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "picture/bmp_file.h"
#include "picture/heif_file.h"
#include "picture/jpeg_file.h"
#include "picture/orientation.h"
#include "picture/picture_format.h"
#include "picture/png_file.h"
#include "picture/raw_file.h"
#include "picture/stored_photo.h"
#include "picture/tiff_file.h"

namespace {

// A photograph reduced to its part as it is decoded.
bool ReadReducedPhoto(bool (*read)(FILE*, const PartChooser&, ReducedPhoto&), FILE* file,
                      const PartChooser& choose, PictureSurface& picture, PictureRect& part,
                      int& fullWidth, int& fullHeight, int* storedOrientation) {
    // The reader fills a local photo, so the caller's picture and sizes stay untouched when it
    // fails.
    ReducedPhoto reduced;
    if (!read(file, choose, reduced)) return false;
    FinishReducedPhoto(reduced, picture, part, fullWidth, fullHeight, storedOrientation);
    return true;
}

// libheif decodes from the whole file in memory. A file larger than the largest picture is
// not a picture of ours.
bool ReadHeif(FILE* file, const PartChooser& choose, ReducedPhoto& photo) {
    // Owns the file's bytes until the decoder has returned, as the decoder is given only a pointer
    // into them.
    FileBytes bytes;
    return ReadWholeFile(file, kMaxPictureBytes, bytes) &&
           ReadHeifFile(reinterpret_cast<const uint8_t*>(bytes.data.get()), bytes.size, choose,
                        photo);
}

// The JPEG reader takes an open file: the preview in memory goes to it as one.
bool ReadRawPreviewJpeg(const RawPreview& preview, const PartChooser& choose,
                        PictureSurface& picture, PictureRect& part, int& fullWidth,
                        int& fullHeight) {
    // The stream reads the preview's bytes, and the handle closes it on return. The null argument
    // asks for an upright picture, and the RAW file's orientation overrides the one in the
    // preview.
    const FileHandle copy = MemoryFile(
        std::string_view(reinterpret_cast<const char*>(preview.jpeg.data()), preview.jpeg.size()));
    return copy && ReadJpegFile(copy.get(), choose, picture, part, fullWidth, fullHeight, nullptr,
                                preview.orientation);
}

// A RAW file by its JPEG preview, turned as the RAW file says; a TIFF structure that is no
// RAW file is a TIFF picture.
bool ReadRawOrTiff(const std::string& path, FILE* file, PictureFormat format,
                   const PartChooser& choose, PictureSurface& picture, PictureRect& part,
                   int& fullWidth, int& fullHeight, int* storedOrientation) {
    RawPreview preview;
    // The preview reader gets the path and not `file`, so `file` still stands at its start for the
    // TIFF reader below.
    switch (ReadRawPreviewFile(path, preview)) {
        case RawRead::kPreview:
            // The preview comes back already turned; any other value would make the caller turn it
            // a second time.
            if (storedOrientation != nullptr) *storedOrientation = kUpright;
            return ReadRawPreviewJpeg(preview, choose, picture, part, fullWidth, fullHeight);
        // A RAW file without a preview fails here, even if its first bytes say TIFF, and is not
        // tried as a TIFF picture.
        case RawRead::kNoPreview:
            return false;
        case RawRead::kNotRaw:
            break;
    }
    // Only a file whose first bytes say TIFF gets this far; one marked kRaw that the preview
    // reader does not take as RAW is refused.
    return format == PictureFormat::kTiff &&
           ReadReducedPhoto(ReadTiffFile, file, choose, picture, part, fullWidth, fullHeight,
                            storedOrientation);
}

bool ReadBmp(FILE* file, const PartChooser& choose, PictureSurface& picture, PictureRect& part,
             int& fullWidth, int& fullHeight) {
    // Decoded whole into a local surface first, so a small part of a BMP still costs the memory of
    // the full picture.
    PictureSurface read;
    return ReadBmpFile(file, read) &&
           CutWholePicture(read, choose, picture, part, fullWidth, fullHeight);
}

bool ReadFile(const std::string& path, const PartChooser& choose, PictureSurface& picture,
              PictureRect& part, int& fullWidth, int& fullHeight, PictureKind kind,
              int* storedOrientation) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return false;
    uint8_t start[kFormatBytes];
    // The count really read is passed on, so a file shorter than the buffer is judged by the bytes
    // it has.
    const PictureFormat format = FormatOf(start, std::fread(start, 1, sizeof start, file.get()));
    // A file the first bytes tell nothing of is taken as its name (or the caller) says.
    const bool jpeg =
        format == PictureFormat::kJpeg ||
        (format == PictureFormat::kUnknown && (kind == PictureKind::kJpeg || IsJpegName(path)));
    // Reading the first bytes moved the position, and the readers start from where the stream
    // stands.
    if (std::fseek(file.get(), 0, SEEK_SET) != 0) return false;
    // Content goes before the name: a PNG saved as photo.jpg has a known format and goes to the
    // PNG reader, while unknown bytes under that name go to the JPEG reader.
    if (jpeg) {
        return ReadJpegFile(file.get(), choose, picture, part, fullWidth, fullHeight,
                            storedOrientation);
    }
    switch (format) {
        case PictureFormat::kPng:
            return ReadReducedPhoto(ReadPngFile, file.get(), choose, picture, part, fullWidth,
                                    fullHeight, storedOrientation);
        // Both formats take one path, since the first bytes may say TIFF for a file that the
        // preview reader finds to be RAW.
        case PictureFormat::kTiff:
        case PictureFormat::kRaw:
            return ReadRawOrTiff(path, file.get(), format, choose, picture, part, fullWidth,
                                 fullHeight, storedOrientation);
        case PictureFormat::kHeif:
            return ReadReducedPhoto(ReadHeif, file.get(), choose, picture, part, fullWidth,
                                    fullHeight, storedOrientation);
        // Everything else, unknown formats included, is tried as a BMP, and that reader's answer
        // decides.
        default:
            break;
    }
    // The BMP reader gives the picture upright.
    if (storedOrientation != nullptr) *storedOrientation = kUpright;
    return ReadBmp(file.get(), choose, picture, part, fullWidth, fullHeight);
}

}  // namespace

// The last character alone decides: photo.jpg and PHOTO.JPEG pass, while photo.bmp and an empty
// path do not.
bool IsJpegName(const std::string& path) {
    return !path.empty() && (path.back() == 'g' || path.back() == 'G');
}

bool ReadPictureFile(const std::string& path, PictureSurface& picture) {
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    // The empty chooser asks for the whole picture at full size, and the null orientation for an
    // upright one, so the part and sizes are not needed.
    return ReadFile(path, {}, picture, part, fullWidth, fullHeight, PictureKind::kByName, nullptr);
}

bool IsRawWithoutPreview(const std::string& path) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return false;
    uint8_t start[kFormatBytes];
    const PictureFormat format = FormatOf(start, std::fread(start, 1, sizeof start, file.get()));
    RawPreview preview;
    // The preview is looked for only in the two formats that can hold a RAW file. An ordinary TIFF
    // gives kNotRaw and so false, as does a file that cannot be opened.
    return (format == PictureFormat::kTiff || format == PictureFormat::kRaw) &&
           ReadRawPreviewFile(path, preview) == RawRead::kNoPreview;
}

bool ReadPicturePart(const std::string& path, const PartChooser& choose, PictureSurface& picture,
                     PictureRect& part, int& fullWidth, int& fullHeight, PictureKind kind,
                     int* storedOrientation) {
    return ReadFile(path, choose, picture, part, fullWidth, fullHeight, kind, storedOrientation);
}

bool ReadJpegFileSize(const std::string& path, int& width, int& height) {
    // The reader takes the file in pieces and stops at the header.
    const FileHandle file = OpenFile(path, "rb");
    // Goes by the name alone, unlike ReadFile: a JPEG stream named photo.bmp gives false here,
    // though ReadFile would decode it.
    return file && IsJpegName(path) && ReadJpegSize(file.get(), width, height);
}

bool WritePictureFile(const std::string& path, const PictureSurface& picture, int jpegQuality,
                      JpegCoding coding) {
    // The pixel buffer has to cover every row at its full stride, or a writer going through the
    // rows would read past its end. This is checked before the output is opened.
    if (!picture.HoldsPicture() || picture.pixels.size() < picture.Stride() * picture.height) {
        return false;
    }
    AtomicFile file(path);
    if (!file.Open()) return false;
    // The quality and the coding matter only for a JPEG name; the BMP writer takes neither.
    const bool written = IsJpegName(path)
                             ? WriteJpegFile(file.Stream(), picture, jpegQuality, coding)
                             : WriteBmpFile(file.Stream(), picture);
    // Commit is not reached when the writer reports failure, so a half-written stream is not
    // committed.
    return written && file.Commit();
}
