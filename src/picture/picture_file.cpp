#include "picture/picture_file.h"

#include <cstdio>

#include "picture/bmp_file.h"
#include "picture/jpeg_file.h"
#include "workspace/atomic_file.h"
#include "workspace/file_system.h"

namespace {

constexpr size_t kReadBufferBytes = size_t{1} << 20;

bool ReadFile(const std::string& path, int targetWidth, int targetHeight, PictureSurface& picture,
              int& fullWidth, int& fullHeight) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return false;
    // The decoder asks for 4 KiB at a time; a larger buffer saves most of the system calls.
    setvbuf(file.get(), nullptr, _IOFBF, kReadBufferBytes);
    if (IsJpegName(path)) {
        return ReadJpegFile(file.get(), targetWidth, targetHeight, picture, fullWidth, fullHeight);
    }
    if (!ReadBmpFile(file.get(), picture)) return false;
    fullWidth = picture.width;
    fullHeight = picture.height;
    return true;
}

}  // namespace

bool IsJpegName(const std::string& path) {
    return !path.empty() && (path.back() == 'g' || path.back() == 'G');
}

bool ReadPictureFile(const std::string& path, PictureSurface& picture) {
    int fullWidth = 0;
    int fullHeight = 0;
    return ReadFile(path, 0, 0, picture, fullWidth, fullHeight);
}

bool ReadPictureFileForTarget(const std::string& path, int targetWidth, int targetHeight,
                              PictureSurface& picture, int& fullWidth, int& fullHeight) {
    return ReadFile(path, targetWidth, targetHeight, picture, fullWidth, fullHeight);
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
