/*
 * Splits the first picture's path into prefix, number place and extension, then formats one name
 * for each number from 1 up. The folder stays in the prefix, and a count below 1 gives an empty
 * list.
 */
#include "page/placeholder_names.h"

#include <string_view>

#include "base/text_format.h"

namespace {

constexpr long long kDigitsWithoutNumber = 4;

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<std::string> PlaceholderNames(const std::string& firstPath, int count) {
    const size_t separator = firstPath.rfind('/');
    const size_t nameStart = separator == std::string::npos ? 0 : separator + 1;
    size_t stemEnd = firstPath.rfind('.');
    // A dot in a folder's name is not the start of an extension.
    if (stemEnd == std::string::npos || stemEnd < nameStart) stemEnd = firstPath.size();
    const std::string extension = stemEnd == firstPath.size() ? ".jpg" : firstPath.substr(stemEnd);
    const std::string_view stem =
        std::string_view(firstPath).substr(nameStart, stemEnd - nameStart);

    // Where the number goes: after the stem's last '_', else over the stem's last digits.
    size_t numberStart = 0;
    long long digits = kDigitsWithoutNumber;
    if (const size_t underscore = stem.rfind('_'); underscore != std::string_view::npos) {
        numberStart = underscore + 1;
        digits = static_cast<long long>(stem.size() - numberStart);
    } else {
        // For img12.jpg this stops at 3, leaving img as the prefix and two digits.
        numberStart = stem.size();
        while (numberStart > 0 && IsDigit(stem[numberStart - 1])) --numberStart;
        if (numberStart < stem.size()) digits = static_cast<long long>(stem.size() - numberStart);
    }
    const std::string prefix = firstPath.substr(0, nameStart + numberStart);

    // The doubled percent signs survive this first formatting: for pic_001.jpg digits is 3, the
    // pattern becomes %s%03d%s, and the second name is pic_002.jpg.
    const std::string pattern = FormatText("%%s%%0%dd%%s", {digits});
    std::vector<std::string> names;
    for (int number = 1; number <= count; ++number) {
        names.push_back(FormatText(pattern, {prefix, static_cast<long long>(number), extension}));
    }
    return names;
}
