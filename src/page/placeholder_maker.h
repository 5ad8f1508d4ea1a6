#pragma once

#include <optional>

#include "ports/text_painter.h"

// What the numbered placeholder pictures are drawn with.
struct PlaceholderMaker {
    // Made from the settings by the first placeholder of the run.
    std::optional<TextFont> PlaceholderFont;
};
