#pragma once

#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Browsers build no deeper tree than this (Blink's limit); the parser's work grows with the
// depth, so a page may not take it further.
inline constexpr size_t kDeepestNesting = 512;

// What the HTML parser is given of a page: its markup as written but for the attributes
// nobody reads, each run of text as one character (the parser spends its time on text and
// attributes, which hold no pictures), and every tag that would open an element beyond the
// depth, with its end tag, as white space.
struct ParserText {
    std::string text;
    // Where each piece of `text` starts, and where it stands in the page's text.
    std::vector<std::pair<size_t, size_t>> origins;
    // Page text ranges whose markup the page does not show: blanked templates and noscripts.
    std::vector<std::pair<size_t, size_t>> inertRanges;
    size_t blankedTags = 0;

    // The page text offset of an offset of `text` (of a text run: its start).
    size_t PageTextOffset(size_t parserOffset) const;
};

// One linear pass over the markup as the HTML tokenizer finds it, following the elements a
// start tag opens and an end tag or a sibling's start tag closes. Void elements never open,
// so an img beyond the depth stays a picture of the page; raw text (script, style…) is kept
// whole.
// Start tags keep the attributes named in `keptAttributes` (any case).
ParserText MakeParserText(std::string_view html, std::span<const std::string_view> keptAttributes,
                          size_t deepest = kDeepestNesting);
