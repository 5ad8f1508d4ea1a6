#pragma once

#include "ports/text_painter.h"

// Draws text with Qt into a copy of the picture's pixels and copies them back. Needs a
// QGuiApplication.
class QtTextPainter : public TextPainter {
  public:
    void DrawText(PictureSurface& picture, int x, int y, std::string_view text,
                  const TextFont& font) override;
};
