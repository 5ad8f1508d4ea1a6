#pragma once

#include <string_view>
#include <vector>

// A url() of a style sheet or style attribute: where its URL stands in the text (inside any
// quotes), whether it is the picture of a background or background-image declaration, and
// whether it names a style sheet an @import rule takes in.
struct CssUrl {
    size_t start = 0;
    size_t length = 0;
    bool background = false;
    bool import = false;
};

// Every url() of the CSS text outside comments and strings, and the URL strings of @import
// rules, in their order.
std::vector<CssUrl> FindCssUrls(std::string_view css);
