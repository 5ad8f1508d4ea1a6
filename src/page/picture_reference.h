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

// Resolves a picture reference as a browser does: it is a URL, so its escapes name the
// file's own bytes; a '\' separates folders, as on the program's home platform; "." and
// ".." parts are taken away. Nothing for a reference that begins with '/' (it names the
// site's root, which the program cannot know) or that holds a NUL byte.
std::optional<ReferencedFile> ResolvePictureReference(std::string_view reference);

// Whether a reference that stays a link of the working page names the site's root or has a
// scheme (http:, data:, a drive letter): the page folder's address cannot go before it.
bool NamesSiteRootOrScheme(std::string_view reference);
