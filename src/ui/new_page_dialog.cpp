/*
 * Builds the new-page dialog and leaves its decisions to the workspace. The constructor places,
 * registers and connects the controls; Run() then has the workspace fill them and shows the dialog
 * modally. Edits, steps and the template button call the workspace with controls_, so it acts on
 * this dialog's fields. Both ways out end in FinishNewPageDialog, which gets the controls on OK
 * and null on cancel.
 */
#include "ui/new_page_dialog.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/dialog_units.h"
#include "ui/up_down_buttons.h"
#include "workspace/workspace.h"

namespace {

// Registered in controls_ beside the control:: ids, so neither value may be shared with one of
// those used below.
constexpr int kOk = 1;
constexpr int kCancel = 2;

}  // namespace

NewPageDialog::NewPageDialog(Workspace& workspace, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      controls_(this) {
    setWindowTitle(tr("新規作成ダイアログ"));
    setFont(DialogFont());
    const DialogUnits units(font());
    // Unit sizes are cut to whole pixels: with a base width of 6 and a base height of 12, 237 by
    // 155 units become 1422 / 4 = 355 by 1860 / 8 = 232 pixels.
    setFixedSize(units.X(237), units.Y(155));

    // The group box first, so that the controls inside it stand above it.
    Place(kNoControlId, new QGroupBox(tr("画像"), this), 23, 75, 207, 53);
    Place(kNoControlId, new QLabel(tr("ウェブページを新規作成します。"), this), 7, 7, 103, 9);
    Place(control::kPictureCountPrompt, new QLabel(tr("画像数を指定してください。"), this), 116, 7,
          103, 9);
    auto* instructions = new QLabel(tr("テンプレートを変更する場合は変更ボタンを押してください。\n"
                                       "OKボタンを押して出力ファイル名を指定してください。"),
                                    this);
    Place(kNoControlId, instructions, 7, 16, 203, 19);
    Place(kNoControlId, new QLabel(tr("テンプレート"), this), 19, 45, 43, 11);
    Place(control::kTemplateTitle, new QLabel(tr("テンプレートタイトル"), this), 78, 45, 140, 10);
    auto* change = new QPushButton(tr("変更"), this);
    // A push button in a dialog is auto-default unless told otherwise and would take over Enter
    // while focused. Switching that off here and on the cancel button leaves Enter to OK.
    change->setAutoDefault(false);
    Describe(change, change->text(), tr("新しいページのテンプレートを選び直します"));
    Place(control::kChangeTemplate, change, 78, 58, 50, 14);
    Place(kNoControlId, new QLabel(tr("画像数"), this), 35, 88, 30, 11);
    auto* count = new QLineEdit(this);
    Describe(count, tr("画像数"), tr("新しいページの画像の数（1～9999）です"));
    Place(control::kPictureCount, count, 75, 84, 27, 15);
    auto* fixRatio = new QCheckBox(tr("縦横比固定"), this);
    Describe(fixRatio, fixRatio->text(), tr("幅と高さの比率を固定します"));
    Place(control::kFixRatio, fixRatio, 116, 87, 52, 11);
    Place(control::kRatioText, new QLabel(tr("スタティック"), this), 170, 87, 52, 10);
    Place(kNoControlId, new QLabel(tr("幅"), this), 35, 107, 25, 11);
    auto* width = new QLineEdit(this);
    Describe(width, tr("幅"), tr("新しいページの画像の幅（ピクセル）です"));
    Place(control::kWidth, width, 62, 106, 27, 15);
    auto* widthStep = new UpDownButtons(this);
    Describe(widthStep, tr("幅の増減"), tr("幅を 1 ピクセルずつ増減します"));
    Place(control::kWidthStep, widthStep, 91, 105, 14, 17);
    Place(kNoControlId, new QLabel(tr("高さ"), this), 119, 108, 20, 11);
    auto* height = new QLineEdit(this);
    Describe(height, tr("高さ"), tr("新しいページの画像の高さ（ピクセル）です"));
    Place(control::kHeight, height, 145, 107, 27, 15);
    auto* heightStep = new UpDownButtons(this);
    Describe(heightStep, tr("高さの増減"), tr("高さを 1 ピクセルずつ増減します"));
    Place(control::kHeightStep, heightStep, 176, 105, 14, 17);
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    Describe(ok, ok->text(), tr("保存先を指定して新しいページを作成します"));
    Place(kOk, ok, 121, 134, 50, 14);
    auto* cancel = new QPushButton(tr("キャンセル"), this);
    cancel->setAutoDefault(false);
    Describe(cancel, cancel->text(), tr("ページを作成せずに閉じます"));
    Place(kCancel, cancel, 180, 134, 50, 14);

    connect(change, &QAbstractButton::clicked, this,
            [this] { workspace_.ChooseTemplate(controls_, {}, false); });
    // The step arrives with its sign from the up-down buttons. Passing controls_ selects the
    // workspace call that works on this dialog, where ControllerDialog uses the form without
    // controls.
    connect(widthStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepSize(controls_, control::kWidth, step); });
    connect(heightStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepSize(controls_, control::kHeight, step); });
    // textChanged fires for text set by code too, so SizeEdited also runs when the workspace fills
    // this field or changes it to keep the ratio.
    connect(width, &QLineEdit::textChanged, this,
            [this] { workspace_.SizeEdited(controls_, control::kWidth); });
    connect(height, &QLineEdit::textChanged, this,
            [this] { workspace_.SizeEdited(controls_, control::kHeight); });
    connect(fixRatio, &QAbstractButton::clicked, this,
            [this] { workspace_.FixRatioClicked(controls_); });
    // Connected to the overrides below, so a click on OK does not close the dialog by itself.
    connect(ok, &QAbstractButton::clicked, this, &NewPageDialog::accept);
    connect(cancel, &QAbstractButton::clicked, this, &NewPageDialog::reject);
}

void NewPageDialog::Place(int id, QWidget* control, int x, int y, int width, int height) {
    PlaceControl(controls_, font(), id, control, x, y, width, height);
}

// Separate from the constructor, so the connections are already in place and text written here
// sets off the size handlers.
void NewPageDialog::Initialise() {
    workspace_.InitNewPageDialog(controls_);
}

// Filling comes first because exec() does not return until the dialog is closed.
int NewPageDialog::Run() {
    Initialise();
    return exec();
}

// The dialog closes only when the workspace reports success. On false it stays open with the
// entries intact, and exec() in Run() keeps running.
void NewPageDialog::accept() {
    if (workspace_.FinishNewPageDialog(&controls_)) QDialog::accept();
}

// Escape and the title bar's close button arrive here as well as the cancel button, so each of
// them tells the workspace that no page is wanted. The result is ignored, since cancelling cannot
// be refused.
void NewPageDialog::reject() {
    workspace_.FinishNewPageDialog(nullptr);
    QDialog::reject();
}
