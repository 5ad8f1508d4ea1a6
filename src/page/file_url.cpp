#include "page/file_url.h"

std::string PageFolder(std::string_view pagePath) {
    const size_t separator = pagePath.rfind('/');
    return std::string(separator == std::string_view::npos ? std::string_view()
                                                           : pagePath.substr(0, separator + 1));
}

std::string FileUrl(std::string_view path) {
    std::string url = path.starts_with('/') ? "file://" : "file:///";
    url += path;
    return url;
}
