#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// A page's text in UTF-8, as the HTML parser takes it, with the way back to the page's own
// bytes, so that the working page can be written in the page's own encoding.
struct PageText {
    std::string utf8;
    // For every byte offset of `utf8` (and its end), the offset in the page's bytes; empty
    // when the page is UTF-8 and the offsets are the same.
    std::vector<uint32_t> origin;

    bool SameBytes() const { return origin.empty(); }
    size_t PageOffset(size_t utf8Offset) const {
        return origin.empty() ? utf8Offset : origin[utf8Offset];
    }
};

// The encodings a page may come in; anything else is read as UTF-8.
enum class PageEncoding { kUtf8, kShiftJis, kEucJp };

// The encoding a byte order mark or a <meta charset> near the start of the page names.
PageEncoding DetectPageEncoding(std::string_view bytes);

// The page's text in UTF-8; a byte sequence the encoding does not know becomes U+FFFD.
PageText DecodePage(std::string_view bytes, PageEncoding encoding);
