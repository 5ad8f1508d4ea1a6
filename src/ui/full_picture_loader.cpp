#include "ui/full_picture_loader.h"

#include <QThread>
#include <memory>

#include "picture/picture_file.h"

QImage FullPictureLoader::ToImage(const PictureSurface& picture) {
    if (!picture.HoldsPicture()) return {};
    // The rows are stored bottom row first; mirrored() makes the copy the image owns.
    const QImage rows(picture.pixels.data(), picture.width, picture.height,
                      static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888);
    return rows.mirrored();
}

void FullPictureLoader::Load(const std::string& path) {
    const unsigned generation = ++generation_;
    auto result = std::make_shared<QImage>();
    // The thread owns nothing of this object: a window closed meanwhile only drops the result.
    QThread* worker = QThread::create([path, result] {
        PictureSurface picture;
        if (ReadPictureFile(path, picture)) *result = ToImage(picture);
    });
    connect(worker, &QThread::finished, this, [this, generation, result] {
        if (generation == generation_) emit Loaded(*result);
    });
    connect(worker, &QThread::finished, worker, &QObject::deleteLater);
    worker->start();
}
