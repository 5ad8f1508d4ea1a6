#pragma once

#include <string_view>
#include <vector>

// One image candidate of a srcset value: where its URL stands in the value and what its
// descriptor says (a width in pixels, or a pixel density; 1x when it has none).
struct SrcsetCandidate {
    size_t start = 0;
    size_t length = 0;
    double width = 0;
    double density = 1;
};

// The candidates of a srcset value, as a browser splits it: URLs end at white space, a
// comma ends a candidate; a URL's own trailing commas are not part of it.
std::vector<SrcsetCandidate> ParseSrcset(std::string_view value);
