/*
 * Lays out the image controller's window and wires its controls to the workspace. Buttons, boxes
 * and fields call workspace methods directly, except the capture button, which runs the function
 * given by the creator. The workspace receives the address of controls_, a member of this dialog,
 * so it must not use that address once the dialog is destroyed. Setup runs in a fixed order: font,
 * placement, connections, then InitController.
 */
#include "ui/controller_dialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>

#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/bitmap_button.h"
#include "ui/dialog_units.h"
#include "ui/up_down_buttons.h"
#include "workspace/workspace.h"

ControllerDialog::ControllerDialog(Workspace& workspace, std::function<void()> capture,
                                   QPoint clientOrigin, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      workspace_(workspace),
      controls_(this) {
    setWindowTitle(tr("画像コントローラ"));
    setFont(DialogFont());
    // Measured from the font, so setFont has to come first; Place reads the same font, which keeps
    // window and controls in proportion.
    const DialogUnits units(font());
    // Taller than the template by the row of the keep-size box.
    setFixedSize(units.X(187), units.Y(89));
    // The offset is in dialog units too, so it grows with the font.
    move(clientOrigin + units.Point(50, 50));

    auto* previous = new BitmapButton(QStringLiteral("PREVIOUS"), this);
    auto* slotNumber = new QLineEdit(this);
    slotNumber->setAlignment(Qt::AlignRight);
    auto* next = new BitmapButton(QStringLiteral("NEXT"), this);
    auto* captureButton = new BitmapButton(QStringLiteral("CAPTURE"), this);
    auto* fixRatio = new QCheckBox(tr("縦横比固定"), this);
    auto* autoForward = new QCheckBox(tr("連続撮影"), this);
    auto* width = new QLineEdit(this);
    auto* widthStep = new UpDownButtons(this);
    auto* height = new QLineEdit(this);
    auto* heightStep = new UpDownButtons(this);
    auto* keepSize = new QCheckBox(tr("このサイズを保持"), this);

    // The bitmap buttons keep the size of their pictures.
    Place(control::kPrevious, previous, 11, 6, 0, 0);
    Place(control::kSlotNumber, slotNumber, 44, 10, 21, 12);
    // Created empty, like the labels for the ratio and the variant count below.
    Place(control::kSlotCount, new QLabel(this), 67, 12, 17, 8);
    Place(control::kNext, next, 90, 6, 0, 0);
    Place(control::kCapture, captureButton, 143, 6, 0, 0);
    Place(control::kFixRatio, fixRatio, 14, 36, 54, 10);
    Place(control::kRatioText, new QLabel(this), 69, 37, 60, 10);
    Place(control::kVariantCount, new QLabel(this), 14, 26, 120, 8);
    Place(control::kAutoForward, autoForward, 135, 36, 45, 10);
    Place(kNoControlId, new QLabel(tr("幅", "narrow label"), this), 14, 54, 14, 13);
    Place(control::kWidth, width, 31, 52, 33, 13);
    Place(control::kWidthStep, widthStep, 68, 50, 12, 16);
    Place(kNoControlId, new QLabel(tr("高さ", "narrow label"), this), 94, 54, 14, 13);
    Place(control::kHeight, height, 122, 52, 33, 13);
    Place(control::kHeightStep, heightStep, 159, 50, 12, 16);
    // The lowest row ends at 72 + 10 = 82 units, inside the window's 89.
    Place(control::kKeepSize, keepSize, 14, 72, 150, 10);
    Describe(previous, tr("前の画像"), tr("前の画像スロットに移ります"));
    Describe(slotNumber, tr("画像番号"),
             tr("現在の画像スロットの番号です。番号を入力するとその画像に移ります"));
    Describe(next, tr("次の画像"), tr("次の画像スロットに移ります"));
    Describe(captureButton, tr("撮影"), tr("現在の画像スロットの写真を撮影します"));
    Describe(fixRatio, fixRatio->text(), tr("幅と高さの比率を固定します"));
    Describe(autoForward, autoForward->text(), tr("撮影のたびに次の画像スロットに移ります"));
    Describe(width, tr("幅"), tr("現在の画像の幅（ピクセル）"));
    Describe(widthStep, tr("幅の増減"), tr("幅を 1 ピクセルずつ増減します"));
    Describe(height, tr("高さ"), tr("現在の画像の高さ（ピクセル）"));
    Describe(heightStep, tr("高さの増減"), tr("高さを 1 ピクセルずつ増減します"));
    Describe(keepSize, keepSize->text(),
             tr("入力した幅と高さを、ほかのページでも次回の起動後も使います"));
    // These four start disabled, while the other controls can be used from the beginning. The
    // casts give the braced list one element type, without which the loop does not compile.
    for (QWidget* control : {static_cast<QWidget*>(previous), static_cast<QWidget*>(slotNumber),
                             static_cast<QWidget*>(next), static_cast<QWidget*>(captureButton)}) {
        control->setEnabled(false);
    }

    connect(previous, &QAbstractButton::clicked, this, [this] { workspace_.PreviousSlot(); });
    connect(next, &QAbstractButton::clicked, this, [this] { workspace_.NextSlot(); });
    connect(captureButton, &QAbstractButton::clicked, this, std::move(capture));
    // textChanged also fires when code sets a different text, not just on typing, so filling this
    // field or the two size fields from the program runs their handlers as well.
    connect(slotNumber, &QLineEdit::textChanged, this, [this] { workspace_.GoToEnteredSlot(); });
    connect(width, &QLineEdit::textChanged, this,
            [this] { workspace_.SizeEdited(controls_, control::kWidth); });
    connect(height, &QLineEdit::textChanged, this,
            [this] { workspace_.SizeEdited(controls_, control::kHeight); });
    // Each arrow pair passes its step on with the number of the field it belongs to.
    connect(widthStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepSize(control::kWidth, step); });
    connect(heightStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepSize(control::kHeight, step); });
    connect(fixRatio, &QAbstractButton::clicked, this, [this] { workspace_.FixRatioClicked(); });
    connect(autoForward, &QAbstractButton::clicked, this,
            [this] { workspace_.AutoForwardClicked(); });
    connect(keepSize, &QAbstractButton::clicked, this, [this] { workspace_.KeepSizeClicked(); });

    // Last, so that every control is placed and connected before the workspace first gets hold of
    // them.
    workspace_.InitController(&controls_);
}

void ControllerDialog::Place(int id, QWidget* control, int x, int y, int width, int height) {
    PlaceControl(controls_, font(), id, control, x, y, width, height);
}

// Refuses a close request, for instance from the system's close shortcut, so the dialog stays
// open.
void ControllerDialog::closeEvent(QCloseEvent* event) {
    event->ignore();
}
