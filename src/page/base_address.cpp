/*
 * Works out where a page's base address leads and joins references to it. ReadBaseAddress sorts a
 * base into a folder of the page or a foreign URL; JoinUrl resolves a reference by its leading
 * characters.
 */
#include "page/base_address.h"

#include <algorithm>

#include "page/picture_reference.h"

namespace {

// The URL up to its path: "http://example.com" of "http://example.com/a/b"; empty for a URL
// without an authority.
std::string_view Origin(std::string_view url) {
    const size_t authority = url.find("://");
    if (authority == std::string_view::npos) return {};
    return url.substr(0, std::min(url.find('/', authority + 3), url.size()));
}

// The URL's folder: up to and with the last '/' of its path.
std::string Folder(std::string_view url) {
    url = SplitAtQuery(url).name;
    const size_t pathStart = Origin(url).size();
    const size_t slash = url.rfind('/');
    if (slash == std::string_view::npos || slash < pathStart) return std::string(url) + "/";
    return std::string(url.substr(0, slash + 1));
}

}  // namespace

BaseAddress ReadBaseAddress(std::string_view href, std::string_view pageFolderUrl) {
    BaseAddress base;
    href = href.substr(0, href.find('#'));
    if (href.empty()) return base;
    if (IsPageRelative(href)) {
        const std::string_view path = SplitAtQuery(href).name;
        // Without a slash, npos + 1 is 0 and the folder stays empty.
        base.folder = std::string(path.substr(0, path.find_last_of("/\\") + 1));
        return base;
    }
    // An absolute URL below the page's folder is read again as its remainder, so it can still give
    // a folder.
    if (href.starts_with(pageFolderUrl)) {
        return ReadBaseAddress(href.substr(pageFolderUrl.size()), pageFolderUrl);
    }
    base.url = std::string(href);
    return base;
}

std::string JoinUrl(std::string_view base, std::string_view reference) {
    // Must come before the single-slash test, which would match too. Only the scheme is taken from
    // the base: "http:" goes before "//example.com/a".
    if (reference.starts_with("//")) {
        const size_t colon = base.find("://");
        return colon == std::string_view::npos
                   ? std::string(reference)
                   : std::string(base.substr(0, colon + 1)) + std::string(reference);
    }
    if (reference.starts_with('/') || reference.starts_with('\\')) {
        return std::string(Origin(base)) + std::string(reference);
    }
    if (NamesSiteRootOrScheme(reference)) return std::string(reference);
    if (reference.starts_with('?')) {
        return std::string(SplitAtQuery(base).name) + std::string(reference);
    }
    return Folder(base) + std::string(reference);
}
