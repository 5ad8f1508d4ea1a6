#pragma once

#include <string>
#include <string_view>

// The folder of a page: its path cut after the last separator (empty without one).
std::string PageFolder(std::string_view pagePath);

// The file URL of an absolute path: file:///C:/site/ for a drive path,
// file:///home/u/site/ for a POSIX one. The characters that would change the URL's meaning
// (% # ? " and space) are written as escapes.
std::string FileUrl(std::string_view path);

// A picture reference with its %XX escapes turned into the bytes they stand for, as a
// browser reads it; a '%' not followed by two hex digits stays as it is.
std::string DecodePercentEscapes(std::string_view reference);
