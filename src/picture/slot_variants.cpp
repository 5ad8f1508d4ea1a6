/*
 * Renders one picture into a file per variant in two steps: Write encodes each into an AtomicFile
 * held in files_, and Commit places them all and empties the list. A new Write drops whatever was
 * not committed.
 */
#include "picture/slot_variants.h"

#include "picture/centre_cut.h"
#include "picture/jpeg_file.h"
#include "picture/picture_file.h"
#include "picture/stretch.h"

bool SlotVariantFiles::Write(const PictureSurface& picture, std::span<const std::string> variants,
                             int jpegQuality) {
    files_.clear();
    if (!picture.HoldsPicture()) return variants.empty();
    for (const std::string& variant : variants) {
        int width = picture.width;
        int height = picture.height;
        if (!ReadJpegFileSize(variant, width, height) || !PictureSizeHoldable(width, height)) {
            // Both sides are reset, since a size that was read but is too large has already
            // overwritten them.
            width = picture.width;
            height = picture.height;
        }
        PictureSurface sized;
        sized.Create(width, height, kWhite);
        StretchPicture(picture, CentreCut(picture.width, picture.height, width, height), sized,
                       {0, 0, width, height});
        auto file = std::make_unique<AtomicFile>(variant);
        if (!file->Open() || !WriteJpegFile(file->Stream(), sized, jpegQuality)) {
            files_.clear();
            return false;
        }
        files_.push_back(std::move(file));
    }
    return true;
}

bool SlotVariantFiles::Commit() {
    bool placed = true;
    // The call stands before placed so that one failure does not keep the later files from being
    // placed.
    for (const std::unique_ptr<AtomicFile>& file : files_) placed = file->Commit() && placed;
    files_.clear();
    return placed;
}
