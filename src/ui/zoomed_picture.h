#pragma once

#include <QImage>
#include <QObject>
#include <QPoint>
#include <QPointF>
#include <QRect>
#include <QSize>
#include <functional>
#include <string>

#include "ui/full_picture_loader.h"

class QPainter;

// A widget's area that shows a picture fitted or at 100 %: at 100 % each pixel of the full
// picture is one pixel on screen, dragging pans, and the point that was asked for stays
// under the pointer.
class ZoomedPicture : public QObject {
    Q_OBJECT
  public:
    explicit ZoomedPicture(QObject* parent);

    bool Zoomed() const { return zoomed_; }
    // The pixel of a full picture of the given size that is to go under the pointer.
    using SpotOf = std::function<QPointF(QSize full)>;
    // 100 % of the file at `path`, decoded on a worker thread unless it is the one shown
    // last, with the spot under `pointer`, a point of `area`.
    void ZoomAt(const std::string& path, SpotOf spot, QPoint pointer, QRect area);
    // The same for a picture already in memory.
    void ZoomAt(const QImage& picture, SpotOf spot, QPoint pointer, QRect area);
    // Back to the fitted picture; the decoded picture is kept for the next 100 %.
    void Fit();
    // The picture shown last was changed: the next 100 % decodes it again.
    void Forget();
    // A drag at 100 % moves the picture with the pointer.
    void Press(QPoint pointer);
    void Move(QPoint pointer, QRect area);
    void Release();
    bool Dragging() const { return dragging_; }
    // Draws the 100 % view into `area`; false when there is nothing to draw yet (the
    // picture is still being decoded, or cannot be read).
    bool Paint(QPainter& painter, QRect area) const;
    // The pixel of the full picture at the top-left of the area.
    QPoint Offset() const { return offset_.toPoint(); }
    const QImage& Picture() const { return picture_; }

  signals:
    // The view changed: the widget repaints.
    void Changed();

  private:
    void Place(QRect area);
    void Keep(QRect area);

    FullPictureLoader loader_{this};
    std::string path_;
    QImage picture_;
    bool zoomed_ = false;
    SpotOf spot_;
    QPoint pointer_;
    QRect area_;
    QPointF offset_;
    bool dragging_ = false;
    QPoint dragFrom_;
};
