/*
 * Builds the settings dialog in code and leaves the meaning of its fields to the workspace. Each
 * control is placed in dialog units and, unless it is a label or a box, registered in controls_
 * under an id by which the workspace addresses it. LoadSettingsDialog fills the controls once all
 * of them exist, the browse and detect buttons hand them to the workspace while the dialog is
 * open, and accept passes them to ApplySettings. No tab order is set, so the order of creation is
 * also the order of the keyboard focus.
 */
#include "ui/settings_dialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include "camera/camera_types.h"
#include "platform/message_translation.h"
#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/dialog_units.h"
#include "workspace/workspace.h"

namespace {

// The macro only marks the texts for translation; tr() looks them up where the buttons are made,
// so the context given here has to match the class name. The position in the array is added to
// kQualityFirst, so reordering the labels would attach them to other ids.
constexpr const char* kQualityLabels[] = {QT_TRANSLATE_NOOP("SettingsDialog", "低画質(10)"),
                                          QT_TRANSLATE_NOOP("SettingsDialog", "標準(30)"),
                                          QT_TRANSLATE_NOOP("SettingsDialog", "高画質(60)"),
                                          QT_TRANSLATE_NOOP("SettingsDialog", "最高画質(80)")};

}  // namespace

SettingsDialog::SettingsDialog(Workspace& workspace, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      controls_(this) {
    setWindowTitle(tr("設定ダイアログ"));
    // Must come before the units and before the first Place, which both measure with the dialog's
    // font.
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.X(299), units.Y(329));

    // The boxes are siblings of the controls they surround, not their parents, so coordinates
    // inside them still count from the dialog's corner. Each box is created before its controls
    // and therefore lies beneath them.
    Place(kNoControlId, new QGroupBox(tr("カメラ設定"), this), 7, 7, 285, 177);
    // Radio buttons with the same parent exclude one another, and here they all belong to the
    // dialog. A button group for each question keeps a choice of camera from clearing the choice
    // of quality or language.
    auto* cameras = new QButtonGroup(this);
    auto* none = new QRadioButton(tr("なし"), this);
    cameras->addButton(none);
    Describe(none, none->text(), tr("カメラを使いません"));
    Place(control::kCameraNone, none, 16, 20, 60, 10);
    for (const CameraType& type : CameraTypes()) {
        auto* button = new QRadioButton(TranslatedEngineText(type.label), this);
        cameras->addButton(button);
        Describe(button, button->text(), tr("使用するカメラの種類です"));
        // "なし" and Canon to D200 on the left, the other Nikon models on the right, the
        // cameras of Linux in a row of their own below the Type1 note.
        const int index = type.value;
        // Indexes below 5 fill the left column, 5 to 10 the right one, and those from 11 on the
        // bottom row. Index 3 lands at x 16, y 59; index 7 at x 156, y 46; index 12 at x 156, y
        // 101. The bottom row has room for two: index 13 would start at x 296 in a dialog 299
        // units wide.
        const int column = index < 5 ? 0 : (index < 11 ? 1 : index - 11);
        const int top = index < 5 ? 20 + index * 13 : (index < 11 ? 20 + (index - 5) * 13 : 101);
        // The id is derived from the camera type's value, not from its place in the list, so the
        // list can be reordered without changing which button stands for which camera.
        Place(control::CameraButton(index), button, 16 + column * 140, top, 120, 10);
    }
    Place(kNoControlId, new QLabel(tr("Type1: D3 D3S D300 D300S D700"), this), 16, 88, 200, 8);
    Place(kNoControlId, new QLabel(tr("カメラ名"), this), 16, 120, 34, 8);
    auto* model = new QLineEdit(this);
    Describe(model, tr("カメラ名"),
             tr("gphoto2 で使うカメラの機種名です。空なら最初に見つかったカメラを使います"));
    Place(control::kGphotoModel, model, 52, 117, 110, 13);
    Place(kNoControlId, new QLabel(tr("ポート"), this), 168, 120, 24, 8);
    auto* port = new QLineEdit(this);
    Describe(port, tr("ポート"),
             tr("カメラのポート（usb:001,004 など）です。空なら自動で探します"));
    Place(control::kGphotoPort, port, 194, 117, 62, 13);
    auto* detect = new QPushButton(tr("検出"), this);
    Describe(detect, detect->text(), tr("接続されているカメラを探して選びます"));
    Place(control::kDetectGphoto, detect, 260, 116, 26, 14);
    Place(kNoControlId, new QLabel(tr("監視フォルダー"), this), 16, 136, 50, 8);
    auto* watchFolder = new QLineEdit(this);
    Describe(watchFolder, tr("監視フォルダー"), tr("他のプログラムが写真を書き込むフォルダーです"));
    Place(control::kWatchFolder, watchFolder, 68, 133, 196, 13);
    auto* browseWatch = new QPushButton(tr(".."), this);
    Describe(browseWatch, tr("監視フォルダーの選択"), tr("監視するフォルダーを選びます"));
    Place(control::kBrowseWatchFolder, browseWatch, 268, 132, 18, 14);
    Place(kNoControlId, new QLabel(tr("撮影フォルダー"), this), 16, 152, 50, 8);
    auto* captureFolder = new QLineEdit(this);
    Describe(captureFolder, tr("撮影フォルダー"), tr("撮影した写真を保存するフォルダーです"));
    Place(control::kCaptureFolder, captureFolder, 68, 149, 196, 13);
    auto* browse = new QPushButton(tr(".."), this);
    Describe(browse, tr("撮影フォルダーの選択"), tr("撮影した写真を保存するフォルダーを選びます"));
    Place(control::kBrowseFolder, browse, 268, 148, 18, 14);
    auto* keepOnCard = new QCheckBox(tr("JPEG をカードに残す"), this);
    Describe(keepOnCard, keepOnCard->text(),
             tr("取り込んだ JPEG ファイルをカメラのカードから消さずに残します"));
    Place(control::kKeepOnCard, keepOnCard, 16, 165, 120, 10);

    Place(kNoControlId, new QGroupBox(tr("画像設定"), this), 7, 189, 285, 58);
    // The second argument tells translators this text apart from the same word used as the field's
    // spoken name below, so that a shorter translation can fit these 14 units.
    Place(kNoControlId, new QLabel(tr("幅", "narrow label"), this), 16, 205, 14, 8);
    auto* width = new QLineEdit(this);
    Describe(width, tr("幅"), tr("画像がない画像スロットの幅（ピクセル）です"));
    Place(control::kWidth, width, 32, 202, 40, 13);
    Place(kNoControlId, new QLabel(tr("高さ", "narrow label"), this), 84, 205, 18, 8);
    auto* height = new QLineEdit(this);
    Describe(height, tr("高さ"), tr("画像がない画像スロットの高さ（ピクセル）です"));
    Place(control::kHeight, height, 104, 202, 40, 13);
    Place(kNoControlId, new QLabel(tr("撮影後の表示"), this), 156, 205, 52, 8);
    auto* showShot = new QLineEdit(this);
    Describe(showShot, tr("撮影後の表示（ミリ秒）"),
             tr("連続撮影のとき、撮った写真を次の画像スロットへ移る前に表示する時間です。0 "
                "ならすぐに移ります"));
    Place(control::kShowShotMs, showShot, 210, 202, 36, 13);
    Place(kNoControlId, new QLabel(tr("ミリ秒"), this), 250, 205, 30, 8);
    auto* progressive = new QCheckBox(tr("プログレッシブ JPEG で保存する"), this);
    Describe(progressive, progressive->text(),
             tr("画像を粗い全体から順に細かく表示される JPEG ファイルで保存します"));
    Place(control::kProgressive, progressive, 16, 232, 200, 10);
    Place(kNoControlId, new QLabel(tr("画像品質"), this), 16, 219, 40, 8);
    auto* qualities = new QButtonGroup(this);
    for (int i = 0; i < 4; ++i) {
        auto* button = new QRadioButton(tr(kQualityLabels[i]), this);
        qualities->addButton(button);
        Describe(button, button->text(), tr("保存する JPEG ファイルの画質です"));
        // The ids run on from kQualityFirst, so four consecutive values have to stay reserved for
        // these buttons. The last button starts at x 228 and ends at 282, inside the box that ends
        // at 292.
        Place(control::kQualityFirst + i, button, 60 + i * 56, 218, 54, 10);
    }

    Place(kNoControlId, new QGroupBox(tr("ブラウザ設定"), this), 7, 252, 285, 24);
    auto* showInBrowser = new QCheckBox(tr("ブラウザで確認する"), this);
    Describe(showInBrowser, showInBrowser->text(), tr("ページをウェブブラウザで表示します"));
    Place(control::kShowInBrowser, showInBrowser, 16, 263, 90, 10);
    auto* refreshBrowser = new QCheckBox(tr("自動更新"), this);
    Describe(refreshBrowser, refreshBrowser->text(),
             tr("画像を変更するたびにブラウザの表示を更新します"));
    Place(control::kRefreshBrowser, refreshBrowser, 120, 263, 60, 10);

    Place(kNoControlId, new QGroupBox(tr("表示言語"), this), 7, 280, 285, 24);
    // Separate from the camera and quality groups, so that exactly these two buttons exclude each
    // other.
    auto* languages = new QButtonGroup(this);
    // Each language is named in itself, so a user who reads only one finds it.
    auto* japanese = new QRadioButton(QStringLiteral("日本語"), this);
    languages->addButton(japanese);
    Describe(japanese, japanese->text(), tr("画面とメッセージを日本語で表示します"));
    Place(control::kLanguageJapanese, japanese, 16, 291, 50, 10);
    auto* english = new QRadioButton(QStringLiteral("English"), this);
    languages->addButton(english);
    Describe(english, english->text(), tr("画面とメッセージを英語で表示します"));
    Place(control::kLanguageEnglish, english, 70, 291, 50, 10);
    Place(kNoControlId, new QLabel(tr("変更は次回の起動から有効になります"), this), 130, 292, 158,
          8);

    auto* ok = new QPushButton(tr("OK"), this);
    // Enter pressed in one of the text fields triggers this button and so applies the settings.
    ok->setDefault(true);
    Describe(ok, ok->text(), tr("設定を保存して閉じます"));
    Place(control::kOk, ok, 182, 309, 50, 14);
    auto* cancel = new QPushButton(tr("キャンセル"), this);
    Describe(cancel, cancel->text(), tr("設定を変えずに閉じます"));
    Place(control::kCancel, cancel, 242, 309, 50, 14);

    connect(ok, &QPushButton::clicked, this, &SettingsDialog::accept);
    // Cancelling closes the dialog without calling the workspace: ApplySettings runs only from
    // accept, so what was typed is not applied.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(browse, &QPushButton::clicked, this,
            [this] { workspace_.BrowseCaptureFolder(controls_); });
    connect(browseWatch, &QPushButton::clicked, this,
            [this] { workspace_.BrowseWatchFolder(controls_); });
    connect(detect, &QPushButton::clicked, this,
            [this] { workspace_.ListGphotoCameras(controls_); });
    // clicked is emitted for the user's clicks but not when code sets the check mark, so filling
    // the dialog does not trigger this handler.
    connect(showInBrowser, &QAbstractButton::clicked, this,
            [this] { workspace_.BrowserCheckClicked(controls_); });

    // Has to stay last: the workspace finds controls by id, and one that is placed after this call
    // would not be filled.
    workspace_.LoadSettingsDialog(controls_);
}

// Forwards to PlaceControl with the dialog's own font, so the controls scale together with the
// window size set in the constructor. With base units of 8 and 16, for example, the position (16,
// 20) becomes pixel (32, 40).
void SettingsDialog::Place(int id, QWidget* control, int x, int y, int width, int height) {
    PlaceControl(controls_, font(), id, control, x, y, width, height);
}

void SettingsDialog::accept() {
    // The settings are read while the dialog is still open. Closing it by Escape or from the title
    // bar goes through reject and skips this step.
    workspace_.ApplySettings(controls_);
    QDialog::accept();
}
