#pragma once

#include <string>
#include <string_view>

// The folder of a page: its path cut after the last separator (empty without one).
std::string PageFolder(std::string_view pagePath);

// The file URL of an absolute path: file:///C:/site/ for a drive path,
// file:///home/u/site/ for a POSIX one.
std::string FileUrl(std::string_view path);
