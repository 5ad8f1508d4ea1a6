/*
 * Folds a picture reference into a path relative to the page's folder, and tells which references
 * cannot take the folder's address in front.
 */
#include "page/picture_reference.h"

#include <algorithm>
#include <vector>

#include "page/file_url.h"

std::optional<ReferencedFile> ResolvePictureReference(std::string_view reference) {
    // Decoding comes first, so that an escaped separator or dot counts like a plain one in the
    // checks and the splitting below.
    std::string name = DecodePercentEscapes(reference);
    std::replace(name.begin(), name.end(), '\\', '/');
    if (name.starts_with('/') || name.find('\0') != std::string::npos) return std::nullopt;

    std::vector<std::string_view> parts;
    // Counts the ".." parts that find no folder left to cancel: a/../../b.jpg drops a, then goes
    // one level up and gives ../b.jpg. The parts are views into `name`, which must stay unchanged.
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
    return reference.starts_with('/') || reference.starts_with('\\') ||
           reference.find(':') != std::string_view::npos;
}
