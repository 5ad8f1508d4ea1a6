#pragma once

#include <optional>
#include <string>
#include <string_view>

// The file a page's picture reference names.
struct ReferencedFile {
    // The path below the page's folder: no "." or ".." parts, '/' between folders. For a
    // reference that leaves the folder, ".." parts lead.
    std::string relative;
    bool outsidePageFolder = false;
};

// A reference split where its query or fragment begins: `name` names the file, `suffix`
// ("?v=2#x", or empty) stays with the reference in the page.
struct SplitReference {
    std::string_view name;
    std::string_view suffix;
};
SplitReference SplitAtQuery(std::string_view reference);

// Resolves a picture reference as a browser does: it is a URL, so its escapes name the
// file's own bytes; a '\' separates folders, as on the program's home platform; "." and
// ".." parts are taken away. Nothing for a reference that begins with '/' (it names the
// site's root, which the program cannot know) or that holds a NUL byte.
std::optional<ReferencedFile> ResolvePictureReference(std::string_view reference);

// Whether a reference names the site's root or has a scheme (http:, data:, a drive
// letter): the page folder's address cannot go before it.
bool NamesSiteRootOrScheme(std::string_view reference);

// Whether the browser resolves the reference against the page's own address: it is no
// fragment of the page itself, has no scheme and does not start at the site's root.
bool IsPageRelative(std::string_view reference);

// A file name ending in .jpg (any case) or in a four-letter extension j, p, any, g.
bool IsJpegName(std::string_view name);
