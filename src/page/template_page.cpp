/*
 * Turns a page's path into a picture name prefix, writes a template block once per picture and
 * vets file names.
 */
#include "page/template_page.h"

#include "base/text_format.h"
#include "page/working_page_writer.h"

namespace {

constexpr size_t kPrefixBytes = 15;

bool IsContinuationByte(char c) {
    return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

}  // namespace

std::string_view Utf8Prefix(std::string_view text, size_t maxBytes) {
    if (text.size() <= maxBytes) return text;
    // text[end] is the first byte left out; while it continues a character, the cut moves back, so
    // "aé" cut to two bytes gives "a".
    size_t end = maxBytes;
    while (end > 0 && IsContinuationByte(text[end])) --end;
    return text.substr(0, end);
}

std::string PatternPrefix(std::string_view pagePath) {
    std::string_view name = pagePath.substr(pagePath.rfind('/') + 1);
    name = name.substr(0, name.rfind('.'));
    std::string prefix;
    // The cut comes before the doubling, so a doubled '%' is never split and the result can be
    // longer than 15 bytes.
    for (const char c : Utf8Prefix(name, kPrefixBytes)) {
        if (c == '%') prefix += '%';
        prefix += c;
    }
    return prefix;
}

void RepeatPictureBlock(WorkingPageWriter& page, int count, std::string_view block,
                        std::string_view pattern) {
    for (int number = 1; number <= count; ++number) {
        const std::string name = FormatText(pattern, {static_cast<long long>(number)});
        page.Write(FormatText(block, {std::string_view(name)}));
    }
}

bool IsPlainFileName(std::string_view name) {
    return !name.empty() && name.find_first_of("/\\:") == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}
