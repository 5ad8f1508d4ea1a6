/*
 * Draws the workspace's trimming canvas and turns pointer, key and control input into calls on the
 * workspace, which owns the session. The constructor builds and connects the controls and, as its
 * last step, starts the session; the workspace answers through the TrimWindow overrides. Two views
 * share one area: the fitted canvas, where the frame is edited, and the 100 % view, where the
 * pointer pans, so the pointer handlers ask zoom_ which of them is showing. Closing through accept
 * or reject depends on the workspace's consent.
 */
#include "ui/trimming_dialog.h"

#include <QApplication>
#include <QBitmap>
#include <QCheckBox>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMetaObject>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QScreen>
#include <algorithm>

#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/bitmap_button.h"
#include "ui/dialog_units.h"
#include "ui/up_down_buttons.h"
#include "workspace/workspace.h"

namespace {

// The template's size in dialog units.
constexpr int kTemplateWidth = 308;
constexpr int kTemplateHeight = 70;
// What the dialog's window needs beside the view, in pixels, its frame included.
constexpr int kWindowWidthBesideView = 68;
constexpr int kWindowHeightBesideView = 118;
// A screen too small for the dialog still gets a view that can be worked in.
constexpr int kSmallestViewRoom = 100;

// The virtual key codes of the arrow keys.
int ArrowKeyCode(int key) {
    // Zero stands for any other key; eventFilter relies on that to let the key pass.
    switch (key) {
        case Qt::Key_Left:
            return 37;
        case Qt::Key_Up:
            return 38;
        case Qt::Key_Right:
            return 39;
        case Qt::Key_Down:
            return 40;
        default:
            return 0;
    }
}

// A circular arrow, black with a white rim, hot spot in the middle.
QCursor TurnCursor() {
    QPixmap picture(32, 32);
    picture.fill(Qt::transparent);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing, false);
    QPainterPath arc;
    // The arc starts at 120 degrees and runs 280 counter-clockwise to 400, that is 40, which
    // leaves a gap at the top. The head lies at the 120-degree end and points into the gap.
    arc.arcMoveTo(7, 7, 18, 18, 120);
    arc.arcTo(7, 7, 18, 18, 120, 280);
    QPolygon head;
    head << QPoint(9, 3) << QPoint(9, 13) << QPoint(17, 8);
    // White goes first and wider: the 2-pixel black line on the 5-pixel white one leaves a rim of
    // 1.5 pixels on each side. In the other order the white would cover the black.
    for (const auto& [colour, width] : {std::pair{Qt::white, 5}, std::pair{Qt::black, 2}}) {
        painter.setPen(QPen(colour, width));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(arc);
        painter.setBrush(colour);
        painter.drawPolygon(head);
    }
    // Painting has to end before the pixmap is handed to the cursor, while no painter is active on
    // it.
    painter.end();
    return QCursor(picture, 15, 15);
}

}  // namespace

QCursor TrimCursor(int cursorId) {
    switch (cursorId) {
        case trim_cursor::kMove:
            return QCursor(Qt::SizeAllCursor);
        case trim_cursor::kTopLeftToBottomRight:
            return QCursor(Qt::SizeFDiagCursor);
        case trim_cursor::kTopRightToBottomLeft:
            return QCursor(Qt::SizeBDiagCursor);
        // An unknown id also ends here, so the caller gets a usable cursor for any number.
        default:
            return TurnCursor();
    }
}

TrimmingDialog::TrimmingDialog(Workspace& workspace, QPoint clientOrigin, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint),
      workspace_(workspace),
      controls_(this) {
    setWindowTitle(tr("トリミングダイアログ"));
    setFont(DialogFont());
    const DialogUnits units(font());
    setFixedSize(units.X(kTemplateWidth), units.Y(kTemplateHeight));
    move(clientOrigin);
    // Without tracking, Qt reports moves only while a button is held, and the pointer's shape
    // could not follow the frame's edges on hovering.
    setMouseTracking(true);

    auto* ok = new QPushButton(tr("OK"), this);
    ok->setDefault(true);
    auto* cancel = new QPushButton(tr("キャンセル"), this);
    auto* angle = new BitmapButton(QStringLiteral("ANGLE"), this);
    auto* width = new QLineEdit(this);
    auto* widthStep = new UpDownButtons(this);
    auto* height = new QLineEdit(this);
    auto* heightStep = new UpDownButtons(this);
    auto* fixRatio = new QCheckBox(tr("縦横比固定"), this);
    auto* swap = new BitmapButton(QStringLiteral("SWAP"), this);
    zoomButton_ = new QPushButton(tr("等倍"), this);
    zoomButton_->setCheckable(true);
    // Positions and sizes are in dialog units, like the template's: Cancel ends at 251 + 50 = 301
    // of the 308 units.
    Place(kNoControlId, ok, 198, 15, 50, 14);
    Place(kNoControlId, cancel, 251, 15, 50, 14);
    Place(control::kAngle, angle, 172, 11, 0, 0);
    Place(control::kWidth, width, 21, 21, 36, 14);
    Place(control::kWidthStep, widthStep, 57, 19, 13, 17);
    Place(control::kHeight, height, 119, 21, 36, 14);
    Place(control::kHeightStep, heightStep, 155, 19, 13, 17);
    Place(kNoControlId, new QLabel(tr("幅", "narrow label"), this), 7, 23, 10, 9);
    Place(kNoControlId, new QLabel(tr("高さ", "narrow label"), this), 99, 24, 15, 9);
    Place(control::kFixRatio, fixRatio, 7, 7, 53, 11);
    Place(control::kRatioText, new QLabel(this), 64, 8, 69, 10);
    Place(control::kSwap, swap, 73, 18, 0, 0);
    Place(kNoControlId, zoomButton_, 136, 4, 32, 12);
    angle->setEnabled(false);
    Describe(fixRatio, fixRatio->text(), tr("枠の幅と高さの比率を固定します"));
    Describe(width, tr("幅"), tr("切り抜いた画像の幅（ピクセル）です"));
    Describe(widthStep, tr("幅の増減"), tr("幅を 1 ピクセルずつ増減します"));
    Describe(swap, tr("縦横の入れ替え"), tr("幅と高さを入れ替えます"));
    Describe(height, tr("高さ"), tr("切り抜いた画像の高さ（ピクセル）です"));
    Describe(heightStep, tr("高さの増減"), tr("高さを 1 ピクセルずつ増減します"));
    Describe(angle, tr("角度補正"),
             tr("引いたガイド線が水平または垂直になるように画像を回転します"));
    Describe(ok, ok->text(), tr("枠の範囲を切り抜いて画像に保存します"));
    Describe(cancel, cancel->text(), tr("画像を変えずに閉じます"));
    Describe(zoomButton_, tr("等倍表示"), tr("写真を等倍（100 %）で表示します (Z)"));
    zoomButton_->setToolTip(tr("写真を等倍（100 %）で表示します (Z)"));
    // The order of the layout: the controls on the left from the top, then the buttons.
    setTabOrder(fixRatio, width);
    setTabOrder(width, widthStep);
    setTabOrder(widthStep, swap);
    setTabOrder(swap, height);
    setTabOrder(height, heightStep);
    setTabOrder(heightStep, angle);
    setTabOrder(angle, zoomButton_);
    setTabOrder(zoomButton_, ok);
    setTabOrder(ok, cancel);

    connect(ok, &QPushButton::clicked, this, &TrimmingDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &TrimmingDialog::reject);
    // textChanged fires for text set by code as well as for typing, so a field filled in by the
    // program can lead to RefitTrimFrame too.
    connect(width, &QLineEdit::textChanged, this,
            [this] { workspace_.RefitTrimFrame(control::kWidth, false); });
    connect(height, &QLineEdit::textChanged, this,
            [this] { workspace_.RefitTrimFrame(control::kHeight, false); });
    // The up arrow proposes a change of -1, the down arrow +1.
    connect(widthStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepTrimSize(control::kWidth, -step); });
    connect(heightStep, &UpDownButtons::stepped, this,
            [this](int step) { workspace_.StepTrimSize(control::kHeight, -step); });
    // clicked is not emitted by setChecked, so this reports the user's choice and not a state set
    // by code.
    connect(fixRatio, &QAbstractButton::clicked, this,
            [this] { workspace_.TrimFixRatioClicked(); });
    connect(swap, &QAbstractButton::clicked, this, [this] { workspace_.SwapTrimSize(); });
    connect(angle, &QAbstractButton::clicked, this, [this] {
        // The frame is edited on the fitted view.
        if (zoom_.Zoomed()) zoom_.Fit();
        workspace_.StraightenTrimSource();
    });
    // A click on the button names no point of the picture, so the centre of the view is the point
    // that is kept.
    connect(zoomButton_, &QAbstractButton::clicked, this,
            [this] { ToggleZoom(ViewArea().center()); });
    connect(&zoom_, &ZoomedPicture::Changed, this, [this] {
        // The view also changes by Z, by a double click or when a file cannot be read, so the
        // button takes its state from zoom_. setChecked emits no clicked, and the zoom is not
        // switched again.
        zoomButton_->setChecked(zoom_.Zoomed());
        // Back on the fitted view, FollowPointer settles the shape at the next pointer move.
        if (zoom_.Zoomed()) setCursor(Qt::OpenHandCursor);
        update();
    });

    // The arrow keys reach the frame before any control sees them.
    qApp->installEventFilter(this);
    // This comes last because the workspace gets the dialog as its TrimWindow here and may use it
    // at once: the controls and connections have to be in place.
    workspace_.StartTrimming(*this);
}

TrimmingDialog::~TrimmingDialog() {
    // The filter sits on the whole application, so it comes off before the dialog's members are
    // destroyed.
    qApp->removeEventFilter(this);
}

void TrimmingDialog::Place(int id, QWidget* control, int x, int y, int width, int height) {
    PlaceControl(controls_, font(), id, control, x, y, width, height);
}

QRect TrimmingDialog::ViewArea() const {
    // The empty rectangle stands for "no session": ToggleZoom stops at it, and no double click
    // falls inside it.
    if (workspace_.edits.Trimming == nullptr) return {};
    return {QPoint(kTrimViewOrigin.x, kTrimViewOrigin.y),
            QSize(workspace_.edits.Trimming->viewWidth, workspace_.edits.Trimming->viewHeight)};
}

void TrimmingDialog::ToggleZoom(QPoint pointer) {
    const QRect area = ViewArea();
    if (zoom_.Zoomed()) {
        zoom_.Fit();
        return;
    }
    // A non-empty area also proves that there is a session, so Trimming can be dereferenced below.
    if (area.isEmpty()) return;
    // The spot is kept as a fraction of the view: 150 pixels into a view 600 wide is 0.25. A
    // pointer outside the view is clamped to its nearest edge.
    const QPointF spot(std::clamp(double(pointer.x() - area.left()) / area.width(), 0.0, 1.0),
                       std::clamp(double(pointer.y() - area.top()) / area.height(), 0.0, 1.0));
    // The full size may be unknown until the file is decoded, so the fraction is turned into a
    // pixel later: 0.25 of a picture 4000 wide is pixel 1000.
    const auto spotOf = [spot](QSize full) {
        return QPointF(spot.x() * full.width(), spot.y() * full.height());
    };
    const TrimSession& trim = *workspace_.edits.Trimming;
    // A straightened copy exists only in memory; the capture itself is decoded afresh at
    // full size, away from the window's thread.
    if (trim.rotated.HoldsPicture()) {
        zoom_.ZoomAt(FullPictureLoader::ToImage(trim.rotated), spotOf, pointer, area);
    } else {
        zoom_.ZoomAt(trim.capturePath, spotOf, pointer, area);
    }
}

bool TrimmingDialog::eventFilter(QObject* watched, QEvent* event) {
    // The application's filter sees the keys of all its windows; those pressed while another
    // window is active pass through.
    if (event->type() == QEvent::KeyPress && isActiveWindow()) {
        // Qt may offer a key to a window object that is no widget first. The cast then gives null
        // and the key passes on to the widget.
        auto* widget = qobject_cast<QWidget*>(watched);
        const auto* key = static_cast<QKeyEvent*>(event);
        // Z switches the view unless it is typed into a size field.
        if (key->key() == Qt::Key_Z && key->modifiers() == Qt::NoModifier && widget != nullptr &&
            (widget == this || isAncestorOf(widget)) &&
            qobject_cast<QLineEdit*>(widget) == nullptr) {
            ToggleZoom(ViewArea().center());
            return true;
        }
        const int code = ArrowKeyCode(key->key());
        if (code != 0 && widget != nullptr && (widget == this || isAncestorOf(widget))) {
            // The workspace's answer decides: true consumes the key, false lets it go on to the
            // control, where it can move the caret in a size field.
            return workspace_.NudgeTrimZone(code);
        }
    }
    return QDialog::eventFilter(watched, event);
}

void TrimmingDialog::paintEvent(QPaintEvent*) {
    if (workspace_.edits.Trimming == nullptr) return;
    // The QImage below wraps these pixels without copying them, so the canvas must stay unchanged
    // while it is in use.
    const PictureSurface& canvas = workspace_.edits.Trimming->canvas;
    if (!canvas.HoldsPicture()) return;
    // The rows are stored bottom row first.
    const QImage rows(canvas.pixels.data(), canvas.width, canvas.height,
                      static_cast<qsizetype>(canvas.Stride()), QImage::Format_BGR888);
    QPainter painter(this);
    // Paint returns false while the full picture is still being decoded; the fitted canvas then
    // stays in view instead of a blank area.
    if (zoom_.Zoomed() && zoom_.Paint(painter, ViewArea())) return;
    // mirrored() makes a copy flipped top to bottom, which puts the first stored row at the
    // bottom.
    painter.drawImage(QPoint(kTrimViewOrigin.x, kTrimViewOrigin.y), rows.mirrored());
}

void TrimmingDialog::FollowPointer(QPoint position, int event) {
    // The position is in the dialog's client coordinates, with the view's origin not subtracted.
    // Tracking comes before the choice of the cursor, so that the choice can rest on the new
    // position.
    workspace_.TrackTrimPointer(position.x(), position.y(), event);
    if (!workspace_.ChooseTrimCursor()) unsetCursor();
}

// At 100 % the pointer pans the picture; the frame is edited on the fitted view.
void TrimmingDialog::mouseMoveEvent(QMouseEvent* event) {
    if (zoom_.Zoomed()) {
        zoom_.Move(event->position().toPoint(), ViewArea());
    } else {
        FollowPointer(event->position().toPoint(), pointer_event::kMove);
    }
    QDialog::mouseMoveEvent(event);
}

// Qt keeps sending the pointer to this window from a press to its release.
void TrimmingDialog::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (zoom_.Zoomed()) {
            zoom_.Press(event->position().toPoint());
            setCursor(Qt::ClosedHandCursor);
        } else {
            FollowPointer(event->position().toPoint(), pointer_event::kPress);
        }
    }
    QDialog::mousePressEvent(event);
}

void TrimmingDialog::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        if (zoom_.Zoomed()) {
            zoom_.Release();
            setCursor(Qt::OpenHandCursor);
        } else {
            FollowPointer(event->position().toPoint(), pointer_event::kRelease);
        }
    }
    QDialog::mouseReleaseEvent(event);
}

void TrimmingDialog::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint pointer = event->position().toPoint();
    // On the fitted view the double click has to hit the picture's area; at 100 % one anywhere on
    // the dialog's own surface leads back.
    if (event->button() == Qt::LeftButton && (zoom_.Zoomed() || ViewArea().contains(pointer))) {
        ToggleZoom(pointer);
        // The open hand goes away at once, without waiting for the pointer to move.
        if (!zoom_.Zoomed()) unsetCursor();
        return;
    }
    QDialog::mouseDoubleClickEvent(event);
}

void TrimmingDialog::RedrawView() {
    update();
}

// A modal frame: the user does not resize it. The 474-pixel minimum is the template's width in
// the usual dialog font; a wider font needs more, or the buttons at the right are cut off.
void TrimmingDialog::ResizeWindow(int width, int height) {
    // The size asked for is the whole window's, its frame included.
    const QMargins frame = FrameMargins(*this);
    // setFixedSize takes the size without the frame. With borders of 8 pixels and a minimum of
    // 474, a request for 600 gives 584, and one for 400 gives 474 instead of 384. The height has
    // no such minimum.
    setFixedSize(
        std::max(width - frame.left() - frame.right(), DialogUnits(font()).X(kTemplateWidth)),
        height - frame.top() - frame.bottom());
    // This follows the resize, since a window that has grown may reach past the screen's edge.
    KeepOnScreen(*this);
}

TrimViewRoom TrimmingDialog::ViewRoom() const {
    const QScreen* shown = screen();
    if (shown == nullptr) return {};
    const QSize area = shown->availableGeometry().size();
    // An available area of 1366 x 728 leaves 1298 x 610 for the view; one 150 wide would leave 82,
    // and 100 is reported instead.
    return {std::max(kSmallestViewRoom, area.width() - kWindowWidthBesideView),
            std::max(kSmallestViewRoom, area.height() - kWindowHeightBesideView)};
}

void TrimmingDialog::PostCloseRequest() {
    // Queued, so that the caller, which may be deep in a workspace call or still in the
    // constructor, finishes first. With the dialog as context, the call is dropped if the dialog
    // is destroyed before it runs.
    QMetaObject::invokeMethod(
        this,
        [this] {
            // The base class's reject is called directly, so CancelTrimming is not asked and
            // cannot keep the dialog open.
            workspace_.FinishTrimming(false);
            QDialog::reject();
        },
        Qt::QueuedConnection);
}

void TrimmingDialog::SetPointerCursor(int cursorId) {
    setCursor(TrimCursor(cursorId));
}

void TrimmingDialog::FocusWindow() {
    // The focus leaves the size fields for the dialog itself, where Z switches the view instead of
    // being typed.
    setFocus();
}

void TrimmingDialog::accept() {
    // When the workspace returns false the dialog stays open and the user can go on.
    if (workspace_.FinishTrimming(true)) QDialog::accept();
}

// Escape and the close box ask as the Cancel button does.
void TrimmingDialog::reject() {
    if (workspace_.CancelTrimming()) QDialog::reject();
}
