/*
 * Builds a fixed-size version dialog entirely in its constructor. The dialog font is set first,
 * positions and sizes are then derived from it in dialog units, and OK closes the dialog through
 * accept().
 */
#include "ui/about_dialog.h"

#include <QLabel>
#include <QPushButton>

#include "res/artwork.h"
#include "ui/accessible_text.h"
#include "ui/dialog_units.h"

namespace {

// Icon 128 is 32 by 32 pixels.
constexpr QSize kIconSize(32, 32);

}  // namespace

AboutDialog::AboutDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint) {
    setWindowTitle(tr("バージョン情報 Vextrona"));
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.X(235), units.Y(55));

    auto* icon = new QLabel(this);
    // Asking for the pixmap at the window's own scale gives it enough device pixels to stay sharp
    // on a scaled screen.
    icon->setPixmap(ProgramIcon().pixmap(kIconSize, devicePixelRatioF()));
    icon->move(units.Point(11, 17));
    auto* version = new QLabel(tr("Vextrona Version 1.10"), this);
    version->setGeometry(units.Rect(40, 10, 119, 8));
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setGeometry(units.Rect(178, 7, 50, 16));
    ok->setDefault(true);
    Describe(ok, ok->text(), tr("バージョン情報を閉じます"));
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
}
