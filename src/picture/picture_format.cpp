/*
 * Tells a picture's format in two separate ways: by comparing its first bytes with known
 * signatures, and by looking up its name's extension in two tables. FormatOfFile just fetches the
 * bytes and leaves the decision to FormatOf. The extension checks, the lists and the dialog's
 * patterns all draw on the same two tables, so an extension added to one reaches its users from
 * there. The tables are constant, so the calls need no order.
 */
#include "picture/picture_format.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "base/file_system.h"

namespace {

bool StartsWith(const uint8_t* start, size_t size, std::string_view prefix, size_t at = 0) {
    // The size is checked first, so memcmp stays within the bytes given: "ftyp" at 4 needs at
    // least 8 of them.
    return size >= at + prefix.size() && std::memcmp(start + at, prefix.data(), prefix.size()) == 0;
}

// The major brands of the HEIF pictures libheif reads; CR3 files are ISO media files too,
// with a brand of their own.
bool IsHeifBrand(std::string_view brand) {
    static constexpr std::string_view kBrands[] = {"heic", "heix", "heim", "heis", "hevc",
                                                   "hevx", "mif1", "msf1", "avif", "avis"};
    return std::find(std::begin(kBrands), std::end(kBrands), brand) != std::end(kBrands);
}

constexpr std::string_view kRawExtensions[] = {"dng", "cr2", "cr3", "crw", "nef", "nrw", "arw",
                                               "srf", "sr2", "orf", "rw2", "raf", "pef", "srw",
                                               "x3f", "3fr", "iiq", "erf", "rwl"};
constexpr std::string_view kOtherExtensions[] = {"jpg",  "jpeg", "jpe",  "jfif", "png", "tif",
                                                 "tiff", "heic", "heif", "hif",  "avif"};

// The name's extension in lower case; empty without one.
std::string LowerExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    const size_t slash = name.rfind('/');
    // A dot before the last slash belongs to a folder: "trip.old/img" has no extension.
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string extension = name.substr(dot + 1);
    for (char& c : extension) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return extension;
}

// Taking the table by reference keeps its length N, so tables of different lengths share this
// search.
template <size_t N>
bool OneOf(const std::string& extension, const std::string_view (&extensions)[N]) {
    return std::find(std::begin(extensions), std::end(extensions), extension) !=
           std::end(extensions);
}

}  // namespace

PictureFormat FormatOf(const uint8_t* start, size_t size) {
    if (StartsWith(start, size, "\xFF\xD8\xFF")) return PictureFormat::kJpeg;
    if (StartsWith(start, size, "\x89PNG\r\n\x1A\n")) return PictureFormat::kPng;
    // Olympus and Panasonic RAW files change TIFF's magic number.
    if (StartsWith(start, size, "IIRO") || StartsWith(start, size, "IIRS") ||
        StartsWith(start, size, std::string_view("IIU\0", 4)) ||
        StartsWith(start, size, "FUJIFILMCCD-RAW")) {
        return PictureFormat::kRaw;
    }
    // The length is given because the signature holds a zero byte: made from the bare literal, the
    // view of "MM\0*" would end after "MM" and match far more files.
    if (StartsWith(start, size, std::string_view("II*\0", 4)) ||
        StartsWith(start, size, std::string_view("MM\0*", 4))) {
        return PictureFormat::kTiff;
    }
    // An ISO media file has "ftyp" at bytes 4 to 7 and its major brand at 8 to 11, hence the 12
    // bytes. A brand that is not listed falls through to the checks below.
    if (StartsWith(start, size, "ftyp", 4) && size >= 12) {
        const std::string_view brand(reinterpret_cast<const char*>(start) + 8, 4);
        if (brand == "crx ") return PictureFormat::kRaw;
        if (IsHeifBrand(brand)) return PictureFormat::kHeif;
    }
    if (StartsWith(start, size, "BM")) return PictureFormat::kBmp;
    return PictureFormat::kUnknown;
}

PictureFormat FormatOfFile(const std::string& path) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return PictureFormat::kUnknown;
    uint8_t start[kFormatBytes];
    // A short file is no error: FormatOf gets the count really read, and with 0 bytes no signature
    // matches.
    const size_t got = std::fread(start, 1, sizeof start, file.get());
    return FormatOf(start, got);
}

bool IsPhotographFormat(PictureFormat format) {
    return format != PictureFormat::kUnknown && format != PictureFormat::kBmp;
}

bool HasPhotographExtension(const std::string& name) {
    const std::string extension = LowerExtension(name);
    return OneOf(extension, kOtherExtensions) || OneOf(extension, kRawExtensions);
}

bool HasRawExtension(const std::string& name) {
    return OneOf(LowerExtension(name), kRawExtensions);
}

// The views point at string literals, so they stay valid after the vector is gone.
std::vector<std::string_view> PictureExtensions() {
    return {std::begin(kOtherExtensions), std::end(kOtherExtensions)};
}

std::vector<std::string_view> PhotographExtensions() {
    std::vector<std::string_view> extensions(std::begin(kOtherExtensions),
                                             std::end(kOtherExtensions));
    extensions.insert(extensions.end(), std::begin(kRawExtensions), std::end(kRawExtensions));
    return extensions;
}

std::string PhotographPatterns() {
    std::string patterns;
    for (const std::string_view extension : PhotographExtensions()) {
        if (!patterns.empty()) patterns += ';';
        patterns += "*.";
        patterns += extension;
    }
    return patterns;
}
