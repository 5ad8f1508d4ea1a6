#pragma once

#include <QImage>
#include <QObject>
#include <string>

#include "picture/picture_surface.h"

// Decodes a picture file at full size on a worker thread, so that the window does not wait
// for a photograph of many million pixels.
class FullPictureLoader : public QObject {
    Q_OBJECT
  public:
    using QObject::QObject;

    // Starts decoding `path`; the result of a load still running is dropped.
    void Load(const std::string& path);

    // The picture as a QImage of the same pixels, top row first.
    static QImage ToImage(const PictureSurface& picture);

  signals:
    // The decoded picture of the latest Load; a null image when it cannot be read.
    void Loaded(const QImage& picture);

  private:
    unsigned generation_ = 0;
};
