#pragma once

#include <time.h>

#include <optional>
#include <string>

#include "picture/picture_surface.h"

// What changes whenever a picture file is written: a picture is replaced through a new file
// renamed over the old one, which gives it a new inode and new times.
struct PictureVersion {
    unsigned long long inode = 0;
    long long size = 0;
    timespec modified{};
    timespec changed{};

    bool operator==(const PictureVersion& other) const;
};

// The version of the regular file at `path`; none for a missing file or one of another kind.
std::optional<PictureVersion> PictureVersionOf(const std::string& path);

// The picture at `path` reduced to fit inside `boxWidth` x `boxHeight`, keeping its aspect
// ratio. A JPEG is decoded at the library's smallest scale that still covers the fitted size,
// which for pictures of eight times the box and more is 1/8. False, with `thumbnail`
// untouched, when the picture cannot be read. Safe to call from any thread.
// The largest size of the picture's aspect ratio inside the box, at least one pixel a side.
void FitIntoBox(int width, int height, int boxWidth, int boxHeight, int& fitWidth, int& fitHeight);

bool ReadThumbnail(const std::string& path, int boxWidth, int boxHeight, PictureSurface& thumbnail);
