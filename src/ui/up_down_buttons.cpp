/*
 * Both ways in, the buttons' clicked signals and the widget's own key handler, end in the same
 * stepped signal, so a receiver needs a single connection.
 */
#include "ui/up_down_buttons.h"

#include <QKeyEvent>
#include <QToolButton>

#include "ui/accessible_text.h"

namespace {

QToolButton* ArrowButton(Qt::ArrowType arrow, QWidget* parent) {
    auto* button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setAutoRepeat(true);
    // The buttons take no focus, so it stays with the surrounding widget, whose keyPressEvent
    // handles the arrow keys.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

}  // namespace

UpDownButtons::UpDownButtons(QWidget* parent)
    : QWidget(parent),
      up_(ArrowButton(Qt::UpArrow, this)),
      down_(ArrowButton(Qt::DownArrow, this)) {
    setFocusPolicy(Qt::StrongFocus);
    Describe(up_, tr("増やす"), tr("値を 1 増やします"));
    Describe(down_, tr("減らす"), tr("値を 1 減らします"));
    connect(up_, &QToolButton::clicked, this, [this] { emit stepped(1); });
    connect(down_, &QToolButton::clicked, this, [this] { emit stepped(-1); });
}

void UpDownButtons::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Up) {
        emit stepped(1);
    } else if (event->key() == Qt::Key_Down) {
        emit stepped(-1);
    } else {
        QWidget::keyPressEvent(event);
    }
}

void UpDownButtons::resizeEvent(QResizeEvent*) {
    // An odd height gives the spare pixel to the lower button: 21 splits into 10 and 11.
    const int upperHeight = height() / 2;
    up_->setGeometry(0, 0, width(), upperHeight);
    down_->setGeometry(0, upperHeight, width(), height() - upperHeight);
}
