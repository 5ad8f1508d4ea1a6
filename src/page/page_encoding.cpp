/*
 * Finds out a page's encoding and turns its bytes into UTF-8. DetectPageEncoding looks for a byte
 * order mark, then for a charset in the meta tags near the start. DecodePage splits the bytes into
 * characters by their lead bytes, passes those outside ASCII to a CharacterConverter and records
 * for each output byte where its character began in the input.
 */
#include "page/page_encoding.h"

#include <algorithm>
#include <cctype>

#include "page/character_converter.h"

namespace {

// A browser looks this far into the page for the encoding's name.
constexpr size_t kPrescanBytes = 1024;
constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// Expects the name in lower case, which DetectPageEncoding ensures by lowering the whole
// prescanned text.
PageEncoding EncodingNamed(std::string_view name) {
    for (const std::string_view sjis : {"shift_jis", "shift-jis", "sjis", "x-sjis", "windows-31j",
                                        "cp932", "ms_kanji", "csshiftjis"}) {
        if (name == sjis) return PageEncoding::kShiftJis;
    }
    for (const std::string_view euc : {"euc-jp", "euc_jp", "x-euc-jp", "cseucpkdfmtjapanese"}) {
        if (name == euc) return PageEncoding::kEucJp;
    }
    return PageEncoding::kUtf8;
}

// The bytes of the character that starts at `lead` in the encoding.
size_t CharacterLength(PageEncoding encoding, unsigned char lead) {
    // The length comes from the lead byte alone; whether the following bytes fit is left to the
    // converter. A byte that leads no longer sequence counts as one.
    if (lead < 0x80) return 1;
    if (encoding == PageEncoding::kShiftJis) {
        return (lead >= 0x81 && lead <= 0x9F) || (lead >= 0xE0 && lead <= 0xFC) ? 2 : 1;
    }
    if (lead == 0x8F) return 3;
    return lead == 0x8E || (lead >= 0xA1 && lead <= 0xFE) ? 2 : 1;
}

}  // namespace

PageEncoding DetectPageEncoding(std::string_view bytes) {
    if (bytes.starts_with("\xEF\xBB\xBF")) return PageEncoding::kUtf8;
    const std::string start = Lowered(bytes.substr(0, kPrescanBytes));
    for (size_t meta = start.find("<meta"); meta != std::string::npos;
         meta = start.find("<meta", meta + 5)) {
        // With no closing bracket in the prescanned part, the tag is taken to reach to its end.
        const size_t end = std::min(start.find('>', meta), start.size());
        const size_t charset = start.find("charset", meta);
        // A charset found beyond the bracket belongs to later text, not to this tag.
        if (charset == std::string::npos || charset > end) continue;
        size_t at = start.find_first_not_of(" \t\n\r\f", charset + 7);
        if (at == std::string::npos || start[at] != '=') continue;
        // Skipping quotes as well as spaces accepts both charset="x" and the unquoted form inside
        // a content attribute.
        at = start.find_first_not_of(" \t\n\r\f\"'", at + 1);
        if (at == std::string::npos) continue;
        const size_t nameEnd = std::min(start.find_first_of(" \t\n\r\f\"';/>", at), end);
        // The first meta tag with a charset value decides, even if its name is unknown and so
        // means UTF-8.
        return EncodingNamed(std::string_view(start).substr(at, nameEnd - at));
    }
    return PageEncoding::kUtf8;
}

PageText DecodePage(std::string_view bytes, PageEncoding encoding) {
    PageText text;
    CharacterConverter converter(encoding);
    // Without a working converter the bytes pass through unchanged, and the empty origin table
    // makes offsets map to themselves.
    if (encoding == PageEncoding::kUtf8 || !converter.Works()) {
        text.utf8.assign(bytes);
        return text;
    }
    // Room for two-byte characters that become three bytes each; this is only an estimate, and the
    // strings grow if it falls short.
    text.utf8.reserve(bytes.size() * 3 / 2);
    text.origin.reserve(bytes.size() * 3 / 2 + 1);
    for (size_t at = 0; at < bytes.size();) {
        // A character cut off by the end of the page is shortened to the bytes that are left.
        const size_t length = std::min(
            CharacterLength(encoding, static_cast<unsigned char>(bytes[at])), bytes.size() - at);
        std::string_view utf8 = length == 1 && static_cast<unsigned char>(bytes[at]) < 0x80
                                    ? bytes.substr(at, 1)
                                    : converter.Convert(bytes.substr(at, length));
        // After a failure only one byte is dropped, so that a stray lead byte does not swallow the
        // character behind it, such as the < of a tag.
        const size_t taken = utf8.empty() ? 1 : length;
        if (utf8.empty()) utf8 = kReplacement;
        text.utf8 += utf8;
        // For an ASCII letter followed by a two-byte character that becomes three, the table reads
        // 0, 1, 1, 1, and the closing entry below adds 3.
        text.origin.insert(text.origin.end(), utf8.size(), static_cast<uint32_t>(at));
        at += taken;
    }
    // The entry for the end lets PageOffset() take the offset just past the last character.
    text.origin.push_back(static_cast<uint32_t>(bytes.size()));
    return text;
}
