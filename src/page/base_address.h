#pragma once

#include <optional>
#include <string>
#include <string_view>

// Where a page's relative references lead once its <base href> is taken into account.
struct BaseAddress {
    // A base among the page's own files: its folder below the page's folder, as URL text (""
    // or ending in '/'), to go before a reference.
    std::string folder;
    // A base elsewhere (a web site, the root of the disk, another folder): its URL. The
    // references then name no file of the page.
    std::optional<std::string> url;
};

// The base a <base href> value gives a page whose folder has the file URL `pageFolderUrl`.
BaseAddress ReadBaseAddress(std::string_view href, std::string_view pageFolderUrl);

// A reference (no fragment alone) joined to a base URL as a browser joins it; the browser
// itself takes away the "." and ".." parts.
std::string JoinUrl(std::string_view base, std::string_view reference);
