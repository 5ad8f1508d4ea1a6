/*
 * Paints a button from three ready-made pictures, picking one by the button's state and drawing
 * the set again when the screen's scale changes.
 */
#include "ui/bitmap_button.h"

#include <QPainter>

#include "res/artwork.h"

BitmapButton::BitmapButton(const QString& name, QWidget* parent)
    : QAbstractButton(parent), name_(name) {
    setText(name);
    DrawFaces(devicePixelRatioF());
    // sizeHint() reads normal_, so the faces must exist before the size is fixed.
    setFixedSize(sizeHint());
}

void BitmapButton::DrawFaces(qreal devicePixelRatio) {
    normal_ = Artwork(name_ + QLatin1Char('U'), devicePixelRatio);
    pressed_ = Artwork(name_ + QLatin1Char('D'), devicePixelRatio);
    disabled_ = Artwork(name_ + QLatin1Char('X'), devicePixelRatio);
}

void BitmapButton::paintEvent(QPaintEvent*) {
    if (normal_.devicePixelRatio() != devicePixelRatioF()) DrawFaces(devicePixelRatioF());
    QPainter painter(this);
    // Disabled is tested before pressed, so it wins.
    const QPixmap& face = !isEnabled() ? disabled_ : isDown() ? pressed_ : normal_;
    painter.drawPixmap(0, 0, face);
}
