/*
 * Holds a full-size picture and the offset of the area's top-left corner in it, and paints the
 * part that falls into the area. ZoomAt records the wanted spot and pointer; once the picture is
 * there, at once or through the loader's signal, Place derives the offset and Keep bounds it.
 * Drags shift the same offset.
 */
#include "ui/zoomed_picture.h"

#include <QPainter>
#include <algorithm>
#include <utility>

ZoomedPicture::ZoomedPicture(QObject* parent) : QObject(parent) {
    connect(&loader_, &FullPictureLoader::Loaded, this, [this](const QImage& picture) {
        picture_ = picture;
        // A file that cannot be read leaves the fitted picture in view.
        if (picture_.isNull()) {
            path_.clear();
            Fit();
        } else if (zoomed_) {
            // If Fit came before the picture did, the picture is just kept for the next ZoomAt.
            Place(area_);
        }
    });
}

void ZoomedPicture::ZoomAt(const std::string& path, SpotOf spot, QPoint pointer, QRect area) {
    zoomed_ = true;
    spot_ = std::move(spot);
    pointer_ = pointer;
    area_ = area;
    if (path == path_ && !picture_.isNull()) {
        Place(area);
        return;
    }
    path_ = path;
    // With the old picture gone, Paint returns false until the new one arrives.
    picture_ = QImage();
    loader_.Load(path);
    emit Changed();
}

void ZoomedPicture::ZoomAt(const QImage& picture, SpotOf spot, QPoint pointer, QRect area) {
    // The empty path keeps a later ZoomAt on a file from taking this picture for that file's.
    path_.clear();
    picture_ = picture;
    zoomed_ = true;
    spot_ = std::move(spot);
    pointer_ = pointer;
    area_ = area;
    Place(area);
}

void ZoomedPicture::Fit() {
    zoomed_ = false;
    dragging_ = false;
    emit Changed();
}

void ZoomedPicture::Forget() {
    path_.clear();
    picture_ = QImage();
}

void ZoomedPicture::Place(QRect area) {
    // Pixel 1000 under a pointer 150 pixels into the area gives an offset of 850.
    offset_ = spot_(picture_.size()) - QPointF(pointer_ - area.topLeft());
    Keep(area);
    emit Changed();
}

// The picture covers the area where it can; a picture smaller than the area is centred.
void ZoomedPicture::Keep(QRect area) {
    const auto within = [](double value, int picture, int room) {
        // A picture 400 wide in a room of 600 gets -100, a margin of 100 on both sides.
        if (picture <= room) return -(room - picture) / 2.0;
        return std::clamp(value, 0.0, double(picture - room));
    };
    offset_ = QPointF(within(offset_.x(), picture_.width(), area.width()),
                      within(offset_.y(), picture_.height(), area.height()));
}

void ZoomedPicture::Press(QPoint pointer) {
    if (!zoomed_) return;
    dragging_ = true;
    dragFrom_ = pointer;
}

void ZoomedPicture::Move(QPoint pointer, QRect area) {
    if (!dragging_) return;
    offset_ -= QPointF(pointer - dragFrom_);
    // The start moves along even when Keep stops the picture, so turning back takes effect at
    // once.
    dragFrom_ = pointer;
    Keep(area);
    emit Changed();
}

void ZoomedPicture::Release() {
    dragging_ = false;
}

bool ZoomedPicture::Paint(QPainter& painter, QRect area) const {
    if (picture_.isNull()) return false;
    painter.save();
    painter.setClipRect(area);
    const QPoint origin = area.topLeft() - offset_.toPoint();
    painter.drawImage(origin, picture_);
    painter.restore();
    return true;
}
