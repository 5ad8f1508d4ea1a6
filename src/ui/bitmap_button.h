#pragma once

#include <QAbstractButton>
#include <QPixmap>
#include <QString>

// A button drawn from three pictures named by its name and a letter: U normal, D pressed,
// X disabled. It takes the size of its pictures.
class BitmapButton : public QAbstractButton {
    Q_OBJECT
  public:
    BitmapButton(const QString& name, QWidget* parent);
    QSize sizeHint() const override { return normal_.size(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap disabled_;
};
