/*
 * Text-only handling of picture references; the disk is never touched. One function cuts off the
 * query, another turns the name into a normalised path, and the rest classify a reference by its
 * first characters, its scheme or its extension.
 */
#include "page/picture_reference.h"

#include <algorithm>
#include <vector>

#include "page/file_url.h"

// A '?' or '#' counts as part of the file name here, so SplitAtQuery has to run before the escapes
// are decoded. An empty reference, or "a/..", gives an empty path rather than nothing.
std::optional<ReferencedFile> ResolvePictureReference(std::string_view reference) {
    std::string name = DecodePercentEscapes(reference);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with('/') || name.find('\0') != std::string::npos) return std::nullopt;

    // Views into `name`, which must stay unchanged until the path is joined.
    std::vector<std::string_view> parts;
    int levelsUp = 0;
    std::string_view rest = name;
    while (!rest.empty()) {
        const size_t separator = rest.find('/');
        const std::string_view part = rest.substr(0, separator);
        rest =
            separator == std::string_view::npos ? std::string_view() : rest.substr(separator + 1);
        if (part.empty() || part == ".") continue;
        if (part != "..") {
            parts.push_back(part);
        } else if (!parts.empty()) {
            parts.pop_back();
        } else {
            // No folder is left to take away: "a/../../b.jpg" drops "a", counts one level and
            // becomes "../b.jpg".
            ++levelsUp;
        }
    }

    ReferencedFile file;
    file.outsidePageFolder = levelsUp > 0;
    for (int level = 0; level < levelsUp; ++level) file.relative += "../";
    for (size_t i = 0; i < parts.size(); ++i) {
        if (i > 0) file.relative += '/';
        file.relative += parts[i];
    }
    return file;
}

bool NamesSiteRootOrScheme(std::string_view reference) {
    // A colon after the first '/', '?' or '#' marks no scheme: "a/b:c.jpg" stays relative.
    const size_t colon = reference.find(':');
    return reference.starts_with('/') || reference.starts_with('\\') ||
           (colon != std::string_view::npos && colon < reference.find_first_of("/?#"));
}

bool IsPageRelative(std::string_view reference) {
    return !reference.empty() && !reference.starts_with('#') && !NamesSiteRootOrScheme(reference);
}

SplitReference SplitAtQuery(std::string_view reference) {
    // Without a query, the cut falls at the end and the suffix is empty.
    const size_t cut = std::min(reference.find_first_of("?#"), reference.size());
    return {reference.substr(0, cut), reference.substr(cut)};
}

bool IsJpegName(std::string_view name) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    const size_t n = name.size();
    const auto jp = [&](size_t at) { return lower(name[at]) == 'j' && lower(name[at + 1]) == 'p'; };
    if (n == 0 || lower(name[n - 1]) != 'g') return false;
    // The length tests come first to keep the indices in range; ".jpg" alone passes.
    return (n >= 4 && name[n - 4] == '.' && jp(n - 3)) ||
           (n >= 5 && name[n - 5] == '.' && jp(n - 4));
}
