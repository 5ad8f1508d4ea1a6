/*
 * Splits the folder off a page path, turns a path into a file URL, and undoes percent escapes in a
 * reference. The percent sign is itself escaped, so decoding an escaped path gives it back
 * unchanged.
 */
#include "page/file_url.h"

std::string PageFolder(std::string_view pagePath) {
    const size_t separator = pagePath.rfind('/');
    return std::string(separator == std::string_view::npos ? std::string_view()
                                                           : pagePath.substr(0, separator + 1));
}

std::string FileUrl(std::string_view path) {
    constexpr std::string_view kEscaped = "%#?\" ";
    constexpr std::string_view kHex = "0123456789ABCDEF";
    // A path without a leading slash, such as C:/a.htm, gets the third slash here.
    std::string url = path.starts_with('/') ? "file://" : "file:///";
    for (const char c : path) {
        if (kEscaped.find(c) == std::string_view::npos) {
            url += c;
            continue;
        }
        const auto byte = static_cast<unsigned char>(c);
        // A space, byte 32, becomes %20: the high four bits give 2, the low four 0.
        url += '%';
        url += kHex[byte >> 4];
        url += kHex[byte & 15];
    }
    return url;
}

namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string DecodePercentEscapes(std::string_view reference) {
    std::string decoded;
    decoded.reserve(reference.size());
    for (size_t i = 0; i < reference.size(); ++i) {
        const bool escape = reference[i] == '%' && i + 2 < reference.size();
        const int high = escape ? HexValue(reference[i + 1]) : -1;
        const int low = high >= 0 ? HexValue(reference[i + 2]) : -1;
        // A malformed or cut-off escape such as %zz or %4 is copied as it stands.
        if (low < 0) {
            decoded += reference[i];
            continue;
        }
        decoded += static_cast<char>(high * 16 + low);
        i += 2;
    }
    return decoded;
}
