#pragma once

#include <string>
#include <string_view>

#include "picture/picture_surface.h"

// A font by face name and character height in pixels. An empty face is the platform's
// default user-interface font at its own size.
struct TextFont {
    std::string face;
    int pixelHeight = 0;
    bool bold = false;
};

// Draws text into pictures (the placeholder pictures).
class TextPainter {
  public:
    virtual ~TextPainter() = default;
    // Draws `text` (UTF-8) in black on a transparent background with the top-left corner
    // of its first character cell at (x, y), origin top left. A face that is not installed
    // is replaced by one that is.
    virtual void DrawText(PictureSurface& picture, int x, int y, std::string_view text,
                          const TextFont& font) = 0;
};
