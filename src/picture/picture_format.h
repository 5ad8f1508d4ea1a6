#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// What a picture file holds, told by its first bytes, whatever its name says.
enum class PictureFormat {
    kUnknown,
    kJpeg,
    kBmp,
    kPng,
    // A TIFF structure: a TIFF picture, or a camera's RAW file built on one (DNG, NEF, CR2,
    // ARW...), which only the RAW reader tells apart.
    kTiff,
    // An ISO media file of HEIF pictures (HEIC, AVIF).
    kHeif,
    // A camera's RAW file in a structure of its own (CR3, RAF, ORF, RW2).
    kRaw,
};

// The bytes FormatOf needs at most.
constexpr size_t kFormatBytes = 16;

// The format of a file that starts with these bytes (fewer than kFormatBytes when the file
// is shorter).
PictureFormat FormatOf(const uint8_t* start, size_t size);

// The format of the file at `path` by its first bytes; kUnknown when it cannot be read.
PictureFormat FormatOfFile(const std::string& path);

// Whether the format is one of a photograph the program imports (BMP is not: it is the
// program's own picture format for slots).
bool IsPhotographFormat(PictureFormat format);

// Whether a file's name ends in the extension of a photograph's format (JPEG, PNG, TIFF,
// HEIF, a camera's RAW file), in any letter case.
bool HasPhotographExtension(const std::string& name);

// Whether it ends in the extension of a camera's RAW file. A camera that writes RAW files
// writes a JPEG or HEIF file of the same name beside them when set to, which is then the
// photograph.
bool HasRawExtension(const std::string& name);
// The extensions of the formats that are no RAW file, in lower case, the JPEG ones first.
std::vector<std::string_view> PictureExtensions();

// Every photograph's extension in lower case, the JPEG ones first.
std::vector<std::string_view> PhotographExtensions();

// The open dialog's patterns of every photograph's extension ("*.jpg;*.jpeg;...").
std::string PhotographPatterns();
