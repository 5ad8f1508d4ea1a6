#include "picture/picture_file.h"

#include <cstdio>
#include <utility>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "picture/bmp_file.h"
#include "picture/jpeg_file.h"
#include "picture/orientation.h"

namespace {

bool ReadFile(const std::string& path, const PartChooser& choose, PictureSurface& picture,
              PictureRect& part, int& fullWidth, int& fullHeight, PictureKind kind,
              int* storedOrientation) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return false;
    if (kind == PictureKind::kJpeg || IsJpegName(path)) {
        return ReadJpegFile(file.get(), choose, picture, part, fullWidth, fullHeight,
                            storedOrientation);
    }
    PictureSurface read;
    if (!ReadBmpFile(file.get(), read)) return false;
    const PictureRect whole{0, 0, read.width, read.height};
    part = choose ? choose(read.width, read.height).part : whole;
    if (part.width <= 0 || part.height <= 0 || part.left < 0 || part.top < 0 ||
        part.left > read.width - part.width || part.top > read.height - part.height) {
        return false;
    }
    fullWidth = read.width;
    fullHeight = read.height;
    if (storedOrientation != nullptr) *storedOrientation = kUpright;
    picture = std::move(read);
    return true;
}

}  // namespace

bool IsJpegName(const std::string& path) {
    return !path.empty() && (path.back() == 'g' || path.back() == 'G');
}

bool ReadPictureFile(const std::string& path, PictureSurface& picture) {
    PictureRect part;
    int fullWidth = 0;
    int fullHeight = 0;
    return ReadFile(path, {}, picture, part, fullWidth, fullHeight, PictureKind::kByName, nullptr);
}

bool ReadPicturePart(const std::string& path, const PartChooser& choose, PictureSurface& picture,
                     PictureRect& part, int& fullWidth, int& fullHeight, PictureKind kind,
                     int* storedOrientation) {
    return ReadFile(path, choose, picture, part, fullWidth, fullHeight, kind, storedOrientation);
}

bool WritePictureFile(const std::string& path, const PictureSurface& picture, int jpegQuality) {
    if (!picture.HoldsPicture() || picture.pixels.size() < picture.Stride() * picture.height) {
        return false;
    }
    AtomicFile file(path);
    if (!file.Open()) return false;
    const bool written = IsJpegName(path) ? WriteJpegFile(file.Stream(), picture, jpegQuality)
                                          : WriteBmpFile(file.Stream(), picture);
    return written && file.Commit();
}
