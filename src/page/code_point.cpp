/*
 * Decodes one UTF-8 sequence by taking its length from the lead byte and then adding six bits from
 * each continuation byte. The caller keeps `at` inside the text.
 */
#include "page/code_point.h"

std::pair<uint32_t, size_t> CodePointAt(std::string_view text, size_t at) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(at);
    // Continuation bytes and the leads 0xC0 and 0xC1, which could only start overlong forms, get
    // length 0.
    const size_t length = lead < 0x80    ? 1
                          : lead >= 0xF8 ? 0
                          : lead >= 0xF0 ? 4
                          : lead >= 0xE0 ? 3
                          : lead >= 0xC2 ? 2
                                         : 0;
    if (length == 0 || at + length > text.size()) return {0xFFFD, 1};
    // E3 81 82 has length 3, so the mask 0x0F leaves 3; the loop then makes 0xC1 and 0x3042.
    uint32_t point = length == 1 ? lead : lead & (0x7Fu >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(at + i) & 0xC0) != 0x80) return {0xFFFD, 1};
        point = point << 6 | (byte(at + i) & 0x3Fu);
    }
    return {point, length};
}
