#pragma once

#include <memory>
#include <span>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "picture/picture_surface.h"

// The other sizes a page offers a slot's picture in (its srcset and picture sources): each
// is written with the slot's picture, at the variant's own pixel size and cut to the
// variant's own ratio, so that whichever size the browser picks shows the new photograph.
// The files are written first to temporary files beside them and put in place together,
// after the slot's picture itself, so that a failed write keeps every old file.
class SlotVariantFiles {
  public:
    // Writes the picture for each variant; a variant that is not yet a readable JPEG takes
    // the picture's own size. False, with nothing changed, when any cannot be written.
    bool Write(const PictureSurface& picture, std::span<const std::string> variants,
               int jpegQuality);
    // Puts the written variants in place; false when any could not be.
    bool Commit();

  private:
    std::vector<std::unique_ptr<AtomicFile>> files_;
};
