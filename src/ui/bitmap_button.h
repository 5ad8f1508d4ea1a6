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
    QSize sizeHint() const override { return normal_.deviceIndependentSize().toSize(); }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    // Draws the pictures again when the screen's scale is not the one they were drawn for.
    void DrawFaces(qreal devicePixelRatio);

    QString name_;
    QPixmap normal_;
    QPixmap pressed_;
    QPixmap disabled_;
};
