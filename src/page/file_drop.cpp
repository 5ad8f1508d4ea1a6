/*
 * Sorts a dropped path into page, picture or other by tests in a fixed order: regular file first,
 * then the page extensions, then the photograph checks. The order decides ties, so a photograph
 * named .htm counts as a page.
 */
#include "page/file_drop.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <string_view>

#include "base/file_system.h"
#include "picture/picture_format.h"

namespace {

constexpr std::array<std::string_view, 4> kPageExtensions{"htm", "html", "mht", "mhtml"};

// The name's extension in lower case; empty without one.
std::string LowerExtension(const std::string& path) {
    const size_t dot = path.rfind('.');
    const size_t slash = path.rfind('/');
    // A dot before the last slash belongs to a folder: "/a.b/page" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

bool OneOf(const std::string& extension, const std::array<std::string_view, 4>& extensions) {
    return std::find(extensions.begin(), extensions.end(), extension) != extensions.end();
}

}  // namespace

DroppedFile KindOfDroppedFile(const std::string& path) {
    if (!IsRegularFile(path)) return DroppedFile::kOther;
    if (OneOf(LowerExtension(path), kPageExtensions)) return DroppedFile::kPage;
    // A photograph by its name, or by its content whatever its name says.
    if (HasPhotographExtension(path) || IsPhotographFormat(FormatOfFile(path))) {
        return DroppedFile::kPicture;
    }
    return DroppedFile::kOther;
}
