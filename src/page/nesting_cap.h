#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Browsers build no deeper tree than this (Blink's limit); the parser's work grows with the
// depth, so a page may not take it further.
inline constexpr size_t kDeepestNesting = 512;

// What the parser is given of a page that nests deeper than `deepest`.
struct CappedNesting {
    // The page's text with every tag that would open an element beyond the depth, and its end
    // tag, blanked out (same length, so offsets stay); empty when the page stays within it.
    std::string text;
    // Offset ranges whose markup the page does not show: blanked templates and noscripts.
    std::vector<std::pair<size_t, size_t>> inertRanges;
};

// One linear pass over the tags as the HTML tokenizer finds them, following the elements a
// start tag opens and an end tag or a sibling's start tag closes. Void elements never open,
// so an img beyond the depth stays a picture of the page.
CappedNesting CapNesting(std::string_view html, size_t deepest = kDeepestNesting);
