/*
 * Runs the brightness and contrast dialog as a front for the workspace, which holds the values and
 * does the picture work. Qt's slider and spin box signals are turned into scroll codes and passed
 * on through Scroll, after which ShowValues reads the workspace's values back into the numbers.
 * The workspace reaches the sliders in turn through SliderPosition and SetSlider. A session begins
 * with StartRetouch at the end of the constructor and ends with FinishRetouch or CancelRetouch.
 */
#include "ui/retouch_dialog.h"

#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <tuple>

#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/dialog_units.h"
#include "workspace/workspace.h"

namespace {

// Eleven marks five blanks apart; the bar is the middle, 0.
const char* const kScale = "'     '     '     '     '     |     '     '     '     '     '";
constexpr int kPageSize = 20;
// The sliders' range either side of 0.
constexpr int kLimit = 50;

}  // namespace

RetouchDialog::RetouchDialog(Workspace& workspace, QPoint clientOrigin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      brightness_(new QSlider(Qt::Horizontal, this)),
      contrast_(new QSlider(Qt::Horizontal, this)),
      brightnessNumber_(new QSpinBox(this)),
      contrastNumber_(new QSpinBox(this)) {
    setWindowTitle(tr("画質調整ダイアログ"));
    // The font has to be set before the units are made from it, since all the geometry below is
    // scaled by them.
    setFont(DialogFont());
    const DialogUnits units(font());
    // Wider than the template by the numbers beside the sliders.
    setFixedSize(units.X(238), units.Y(106));
    move(clientOrigin + units.Point(240, 0));
    // Comes after the size and the position are set, because both decide how far the window has to
    // move back.
    KeepOnScreen(*this);

    brightness_->setGeometry(units.Rect(65, 11, 129, 16));
    contrast_->setGeometry(units.Rect(65, 43, 129, 16));
    for (QSlider* slider : {brightness_, contrast_}) {
        slider->setTickPosition(QSlider::NoTicks);
        slider->setPageStep(kPageSize);
        slider->setSingleStep(1);
    }
    brightnessNumber_->setGeometry(units.Rect(198, 12, 34, 13));
    contrastNumber_->setGeometry(units.Rect(198, 44, 34, 13));
    for (QSpinBox* number : {brightnessNumber_, contrastNumber_}) {
        number->setRange(-kLimit, kLimit);
        number->setAlignment(Qt::AlignRight);
    }
    auto* ok = new QPushButton(tr("OK"), this);
    ok->setGeometry(units.Rect(97, 85, 50, 14));
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("キャンセル"), this);
    cancel->setGeometry(units.Rect(153, 85, 50, 14));
    auto* reset = new QPushButton(tr("リセット"), this);
    reset->setGeometry(units.Rect(7, 85, 50, 14));
    // Without this, Reset would become the default button while it has the focus, and Enter would
    // discard the values instead of pressing OK.
    reset->setAutoDefault(false);
    (new QLabel(tr("明るさ"), this))->setGeometry(units.Rect(22, 17, 41, 11));
    (new QLabel(tr("コントラスト"), this))->setGeometry(units.Rect(22, 47, 41, 11));
    (new QLabel(QString::fromLatin1(kScale), this))->setGeometry(units.Rect(72, 27, 122, 8));
    (new QLabel(QString::fromLatin1(kScale), this))->setGeometry(units.Rect(72, 59, 122, 8));
    Describe(brightness_, tr("明るさ"), tr("画像の明るさ（-50～50）です"));
    Describe(contrast_, tr("コントラスト"), tr("画像のコントラスト（-50～50）です"));
    // The number's own text field is what screen readers reach.
    for (const auto& [number, name, description] :
         {std::tuple{brightnessNumber_, tr("明るさの値"), tr("画像の明るさ（-50～50）です")},
          std::tuple{contrastNumber_, tr("コントラストの値"),
                     tr("画像のコントラスト（-50～50）です")}}) {
        Describe(number, name, description);
        if (auto* field = number->findChild<QLineEdit*>()) Describe(field, name, description);
    }
    Describe(ok, ok->text(), tr("調整した画像を保存して閉じます"));
    Describe(cancel, cancel->text(), tr("画像を元に戻して閉じます"));
    Describe(reset, reset->text(), tr("明るさとコントラストを 0 に戻します"));
    // The sliders were created before both numbers, so the order of creation would visit the two
    // sliders first; this chain puts each number right after its slider.
    setTabOrder(brightness_, brightnessNumber_);
    setTabOrder(brightnessNumber_, contrast_);
    setTabOrder(contrast_, contrastNumber_);
    setTabOrder(contrastNumber_, ok);
    setTabOrder(ok, cancel);
    setTabOrder(cancel, reset);

    connect(ok, &QPushButton::clicked, this, &RetouchDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &RetouchDialog::reject);
    connect(reset, &QPushButton::clicked, this, [this] {
        // A reset does not pass through Scroll, so the numbers have to be refreshed here.
        workspace_.ResetRetouch();
        ShowValues();
    });
    Connect(brightness_, control::kBrightnessSlider);
    Connect(contrast_, control::kContrastSlider);
    // Comes after the controls are built and connected, as the workspace receives this window and
    // may use its sliders at once. The sliders have no range from this constructor; it is given
    // through SetSlider.
    workspace_.StartRetouch(*this);
    ShowValues();
}

void RetouchDialog::Scroll(int code, int sliderId, int position) {
    workspace_.RetouchScroll(code, sliderId, position);
    ShowValues();
}

// Copies the workspace's values into the numbers. setValue emits valueChanged before it returns,
// so the flag must be set around both calls: otherwise a page click that changes the brightness to
// 20 would come back as a typed 20 and cause a second scroll. Without a retouch in progress the
// numbers stay as they are.
void RetouchDialog::ShowValues() {
    if (workspace_.edits.Retouch == nullptr) return;
    showingValues_ = true;
    brightnessNumber_->setValue(workspace_.edits.Retouch->brightness);
    contrastNumber_->setValue(workspace_.edits.Retouch->contrast);
    showingValues_ = false;
}

QSpinBox* RetouchDialog::Number(int sliderId) const {
    return sliderId == control::kContrastSlider ? contrastNumber_ : brightnessNumber_;
}

// The slider's actions as a trackbar reports them: a page click first names the page
// step and ends with an end-of-scroll once the slider has moved; the other steps report
// once the slider stands at its new place.
void RetouchDialog::Connect(QSlider* slider, int sliderId) {
    // Qt emits actionTriggered before the slider's value follows its position, and SliderPosition
    // returns the value. Queuing the call lets the slider settle first, so the workspace reads the
    // new place. Qt drops the queued call if the dialog is destroyed before it runs.
    const auto later = [this, sliderId](int code) {
        QMetaObject::invokeMethod(
            this, [this, sliderId, code] { Scroll(code, sliderId, 0); }, Qt::QueuedConnection);
    };
    // A typed number moves the slider there, as a drag of its thumb would.
    connect(Number(sliderId), &QSpinBox::valueChanged, this, [=, this](int value) {
        if (showingValues_) return;
        // The slider moves first, so that SliderPosition already agrees with the value being
        // reported. Setting it from code emits no actionTriggered, so the move is not reported
        // twice.
        slider->setValue(value);
        Scroll(scroll_code::kThumbPosition, sliderId, value);
    });
    connect(slider, &QAbstractSlider::actionTriggered, this, [=, this](int action) {
        switch (action) {
            case QAbstractSlider::SliderPageStepSub:
                Scroll(scroll_code::kPageLeft, sliderId, 0);
                later(scroll_code::kEndScroll);
                break;
            case QAbstractSlider::SliderPageStepAdd:
                Scroll(scroll_code::kPageRight, sliderId, 0);
                later(scroll_code::kEndScroll);
                break;
            case QAbstractSlider::SliderMove:
                // The position is passed along because value() still holds the old place while
                // this signal is handled.
                Scroll(scroll_code::kThumbTrack, sliderId, slider->sliderPosition());
                break;
            case QAbstractSlider::SliderSingleStepSub:
                later(scroll_code::kLineLeft);
                break;
            case QAbstractSlider::SliderSingleStepAdd:
                later(scroll_code::kLineRight);
                break;
            default:
                // Jumps to either end of the range, as with the Home and End keys, arrive here and
                // are reported once the slider has moved.
                later(scroll_code::kEndScroll);
                break;
        }
    });
    connect(slider, &QAbstractSlider::sliderReleased, this, [=, this] {
        Scroll(scroll_code::kThumbPosition, sliderId, slider->sliderPosition());
        later(scroll_code::kEndScroll);
    });
}

// Any id other than the contrast slider's selects brightness, the same choice Number makes.
QSlider* RetouchDialog::Slider(int sliderId) const {
    return sliderId == control::kContrastSlider ? contrast_ : brightness_;
}

int RetouchDialog::SliderPosition(int sliderId) const {
    return Slider(sliderId)->value();
}

void RetouchDialog::SetSlider(int sliderId, int minimum, int maximum, int position) {
    QSlider* slider = Slider(sliderId);
    // The range must come first, because setValue clamps to it: in a new slider's range of 0 to
    // 99, a position of -30 would end up at 0.
    slider->setRange(minimum, maximum);
    slider->setValue(position);
}

void RetouchDialog::accept() {
    workspace_.FinishRetouch();
    QDialog::accept();
}

// Escape and the title bar's close button also arrive here, so each of them cancels the retouch
// just as the Cancel button does.
void RetouchDialog::reject() {
    workspace_.CancelRetouch();
    QDialog::reject();
}
