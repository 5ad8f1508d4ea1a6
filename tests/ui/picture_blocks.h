#pragma once

#include <QDebug>
#include <QImage>
#include <QPoint>
#include <string>

#include "picture/picture_file.h"
#include "ui/full_picture_loader.h"

// A picture whose pixels differ from their neighbours.
inline PictureSurface NeighbourlessPattern(int width, int height) {
    PictureSurface picture;
    picture.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            uint8_t* p = picture.RowFromTop(y) + x * 3;
            p[0] = static_cast<uint8_t>(x * 7);
            p[1] = static_cast<uint8_t>(y * 5);
            p[2] = static_cast<uint8_t>((x / 16 + y / 16) * 40);
        }
    }
    return picture;
}

// The file as the program decodes it, top row first.
inline QImage DecodedPicture(const std::string& path) {
    PictureSurface picture;
    return ReadPictureFile(path, picture) ? FullPictureLoader::ToImage(picture) : QImage();
}

// Whether the 16 x 16 block of the screen at `at` is the picture's block at `from`.
inline bool SameBlock(const QImage& screen, QPoint at, const QImage& picture, QPoint from) {
    for (int dy = 0; dy < 16; ++dy) {
        for (int dx = 0; dx < 16; ++dx) {
            if (screen.pixel(at + QPoint(dx, dy)) != picture.pixel(from + QPoint(dx, dy))) {
                qWarning() << "differs at" << at + QPoint(dx, dy);
                return false;
            }
        }
    }
    return true;
}
