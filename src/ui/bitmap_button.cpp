#include "ui/bitmap_button.h"

#include <QPainter>

#include "res/artwork.h"

BitmapButton::BitmapButton(const QString& name, QWidget* parent)
    : QAbstractButton(parent),
      normal_(Artwork(name + QLatin1Char('U'))),
      pressed_(Artwork(name + QLatin1Char('D'))),
      disabled_(Artwork(name + QLatin1Char('X'))) {
    setText(name);
    setFixedSize(normal_.size());
}

void BitmapButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    const QPixmap& face = !isEnabled() ? disabled_ : isDown() ? pressed_ : normal_;
    painter.drawPixmap(0, 0, face);
}
