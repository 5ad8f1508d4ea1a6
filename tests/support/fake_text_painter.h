#pragma once

#include <string>
#include <vector>

#include "ports/text_painter.h"

// Records every text drawn, with the size of the picture it was drawn into.
class FakeTextPainter : public TextPainter {
  public:
    struct Call {
        int pictureWidth;
        int pictureHeight;
        int x;
        int y;
        std::string text;
        TextFont font;
    };

    void DrawText(PictureSurface& picture, int x, int y, std::string_view text,
                  const TextFont& font) override {
        calls.push_back({picture.width, picture.height, x, y, std::string(text), font});
    }

    std::vector<Call> calls;
};
