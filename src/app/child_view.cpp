/*
 * Draws the workspace's display buffer in a frame and turns keys, mouse and timers into calls on
 * the workspace or on the zoomed picture. The first paint queues the start-up, which starts the
 * workspace with this view and then tells the owner through a callback. From then on the workspace
 * drives the view through the ViewHost methods, asking for redraws, timers, posted commands and
 * the controller dialog. Painting and zooming share DisplayRect, so both agree on where the
 * picture lies.
 */
#include "app/child_view.h"

#include <QImage>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimerEvent>
#include <QToolButton>
#include <algorithm>

#include "platform/message_translation.h"
#include "ports/control_ids.h"
#include "ui/accessible_text.h"
#include "ui/controller_dialog.h"
#include "ui/dialog_units.h"
#include "ui/remembered_places.h"
#include "ui/window_layout.h"
#include "workspace/workspace.h"

ChildView::ChildView(Workspace& workspace, std::function<void(int)> runCommand,
                     std::function<void()> startedUp, bool restorePrevious, QWidget* parent)
    : QFrame(parent),
      workspace_(workspace),
      runCommand_(std::move(runCommand)),
      startedUp_(std::move(startedUp)),
      restorePrevious_(restorePrevious) {
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::StrongFocus);
    Describe(this, tr("画像表示"), tr("現在の画像スロットの写真です"));

    shotTimer_.setSingleShot(true);
    connect(&shotTimer_, &QTimer::timeout, this, [this] { workspace_.ShotShown(); });

    zoomButton_ = new QToolButton(this);
    zoomButton_->setText(tr("等倍"));
    zoomButton_->setCheckable(true);
    // Without focus of its own the button leaves the keyboard to the view, so Z and Escape still
    // reach keyPressEvent after a click.
    zoomButton_->setFocusPolicy(Qt::NoFocus);
    zoomButton_->setToolTip(tr("写真を等倍（100 %）で表示します (Z)"));
    Describe(zoomButton_, tr("等倍表示"), tr("写真を等倍（100 %）で表示します (Z)"));
    connect(zoomButton_, &QToolButton::clicked, this,
            [this] { ToggleZoom(DisplayRect().center()); });
    connect(&zoom_, &ZoomedPicture::Changed, this, [this] {
        // Set from the zoom's state, because a key or a double click zooms without touching the
        // button.
        zoomButton_->setChecked(zoom_.Zoomed());
        setCursor(zoom_.Zoomed() ? Qt::OpenHandCursor : Qt::ArrowCursor);
        update();
    });
}

QRect ChildView::DisplayRect() const {
    const QRect area = contentsRect();
    const int width = workspace_.display.DisplayWidth;
    const int height = workspace_.display.DisplayHeight;
    // A buffer without a size gives an empty rectangle, which ToggleZoom takes as nothing to zoom;
    // it also keeps the divisions below from dividing by zero.
    if (width <= 0 || height <= 0) return {area.topLeft(), QSize()};
    // Never below 1, so a small window cuts the picture off and does not shrink it. A 600 x 400
    // buffer in a 900 x 800 area gets min(1.5, 2.0) = 1.5 and is drawn at 900 x 600; in a 300 x
    // 200 area it stays 600 x 400.
    const double scale =
        std::max(1.0, std::min(double(area.width()) / width, double(area.height()) / height));
    return {area.topLeft(), QSize(qRound(width * scale), qRound(height * scale))};
}

void ChildView::ToggleZoom(QPoint pointer) {
    if (zoom_.Zoomed()) {
        zoom_.Fit();
        return;
    }
    const FocusPicture focus = workspace_.FocusPictureOfSlot();
    const QRect shown = DisplayRect();
    const PictureRect fitted = workspace_.DisplayedPictureRect();
    if (focus.path.empty() || shown.isEmpty() || fitted.width <= 0 || fitted.height <= 0) return;
    // The pointer's place in the slot picture, in parts of its width and height.
    const double scale = double(shown.width()) / workspace_.display.DisplayWidth;
    // Undoes the enlargement of DisplayRect. With a buffer 600 wide shown 900 wide the scale is
    // 1.5, so a pointer 300 from the left is at 200 in the buffer; a picture from 50 with a width
    // of 300 then gives across = 0.5.
    const QPointF inDisplay = QPointF(pointer - shown.topLeft()) / scale;
    // A pointer in the margin beside the picture takes the nearest edge.
    const double across = std::clamp((inDisplay.x() - fitted.left) / fitted.width, 0.0, 1.0);
    const double down = std::clamp((inDisplay.y() - fitted.top) / fitted.height, 0.0, 1.0);
    const int slotWidth = workspace_.slotPicture.Slot.width;
    const int slotHeight = workspace_.slotPicture.Slot.height;
    // The function turns the parts into a pixel of the full photograph once it is given that size:
    // a part starting at 100 and 4000 wide gives x = 2100 for across = 0.5. It captures copies, so
    // it does not depend on this method's locals.
    zoom_.ZoomAt(
        focus.path,
        [=](QSize full) {
            const PictureRect part =
                SlotPartOfFocusPicture(focus, full.width(), full.height(), slotWidth, slotHeight);
            return QPointF(part.left + across * part.width, part.top + down * part.height);
        },
        pointer, contentsRect());
}

void ChildView::resizeEvent(QResizeEvent* event) {
    QFrame::resizeEvent(event);
    const QRect area = contentsRect();
    zoomButton_->adjustSize();
    // The button belongs to no layout, so each resize has to put it back in the top right corner.
    zoomButton_->move(area.right() - zoomButton_->width() - 3, area.top() + 3);
}

void ChildView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Z && event->modifiers() == Qt::NoModifier) {
        ToggleZoom(DisplayRect().center());
        return;
    }
    // When nothing is zoomed, Escape goes on to the base class, so that it keeps its usual
    // meaning.
    if (event->key() == Qt::Key_Escape && zoom_.Zoomed()) {
        zoom_.Fit();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ChildView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        ToggleZoom(event->position().toPoint());
        return;
    }
    QFrame::mouseDoubleClickEvent(event);
}

void ChildView::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && zoom_.Zoomed()) {
        zoom_.Press(event->position().toPoint());
        setCursor(Qt::ClosedHandCursor);
    }
    QFrame::mousePressEvent(event);
}

void ChildView::mouseMoveEvent(QMouseEvent* event) {
    zoom_.Move(event->position().toPoint(), contentsRect());
    QFrame::mouseMoveEvent(event);
}

void ChildView::mouseReleaseEvent(QMouseEvent* event) {
    // Only a release that ends a drag changes the cursor; any other leaves it alone.
    if (event->button() == Qt::LeftButton && zoom_.Dragging()) {
        zoom_.Release();
        setCursor(Qt::OpenHandCursor);
    }
    QFrame::mouseReleaseEvent(event);
}

void ChildView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Start-up asks questions in message boxes, which must not run inside a paint.
    if (workspace_.View == nullptr && !startUpPosted_) {
        // Set before the call is queued, so that further paints before StartUp has run do not
        // queue it again.
        startUpPosted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { StartUp(); }, Qt::QueuedConnection);
    }
    QPainter painter(this);
    // When the zoomed picture could not be painted, the fitted one below is drawn in its place.
    if (zoom_.Zoomed() && zoom_.Paint(painter, contentsRect())) return;
    const PictureSurface& display = workspace_.display.Display;
    if (!display.HoldsPicture()) return;
    // The rows are stored bottom row first.
    const QImage rows(display.pixels.data(), display.width, display.height,
                      static_cast<qsizetype>(display.Stride()), QImage::Format_BGR888);
    // DisplayRect can be larger than the contents, and the clip keeps the picture off the frame.
    painter.setClipRect(contentsRect());
    const QRect shown = DisplayRect();
    // At its own size the picture is drawn pixel for pixel, without the softening and cost of
    // scaling.
    if (shown.size() == rows.size()) {
        painter.drawImage(shown.topLeft(), rows.mirrored());
    } else {
        painter.drawImage(shown, rows.mirrored().scaled(shown.size(), Qt::IgnoreAspectRatio,
                                                        Qt::SmoothTransformation));
    }
    // The photograph just taken, while the next slot is already current.
    if (workspace_.display.HeldShotSlot >= 0) {
        // HeldShotSlot counts from 0 and is negative when no shot is held; the label counts from
        // 1, so slot 0 reads as 1.
        const QString label = QString::fromStdString(
            TranslatedMessage(260, {std::to_string(workspace_.display.HeldShotSlot + 1)}));
        QRect box = painter.fontMetrics().boundingRect(label).adjusted(-6, -3, 6, 3);
        box.moveBottomLeft(shown.bottomLeft() + QPoint(6, -6));
        painter.fillRect(box, QColor(0, 0, 0, 160));
        painter.setPen(Qt::white);
        painter.drawText(box, Qt::AlignCenter, label);
    }
}

void ChildView::StartUp() {
    // A window closed before its start-up came round never starts.
    if (!isVisible()) return;
    workspace_.StartUp(this, restorePrevious_);
    update();
    // Last, because the main window's callback may load a page into the workspace just started.
    startedUp_();
}

void ChildView::timerEvent(QTimerEvent* event) {
    if (event->timerId() == pollTimer_.timerId()) {
        workspace_.PollCamera();
        return;
    }
    QFrame::timerEvent(event);
}

void ChildView::Redraw() {
    // The slot or its picture may have changed: the next 100 % decodes it afresh.
    zoom_.Forget();
    // Forget comes first, so that going back to fit does not leave the old slot's decoded picture
    // for the next zoom.
    if (zoom_.Zoomed()) zoom_.Fit();
    update();
    emit Redrawn();
}

void ChildView::StartPollTimer(int periodMs) {
    pollTimer_.start(periodMs, this);
}

void ChildView::StopPollTimer() {
    pollTimer_.stop();
}

void ChildView::StartShotTimer(int milliseconds) {
    // A start while the timer is running begins the wait anew, so two quick calls lead to one
    // ShotShown.
    shotTimer_.start(milliseconds);
}

void ChildView::PostCommand(int commandId) {
    // Returns before the command has run: the event loop runs it later, after the caller's own
    // operation has unwound. A command still queued when the view is destroyed is dropped.
    QMetaObject::invokeMethod(
        this, [this, commandId] { runCommand_(commandId); }, Qt::QueuedConnection);
}

void ChildView::MakeTopmost() {
    // The controller floats over the main window, so it must stay above the browser too.
    for (QWidget* topLevel : {window(), static_cast<QWidget*>(controller_)}) {
        if (topLevel == nullptr || topLevel->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            continue;
        }
        // Qt hides a window whose flags change, so one that was visible has to be shown again.
        const bool visible = topLevel->isVisible();
        topLevel->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visible) topLevel->show();
    }
    window()->show();
    window()->raise();
    if (controller_ != nullptr && controller_->isVisible()) controller_->raise();
}

DialogControls* ChildView::CreateController(Workspace& workspace) {
    // The pointer is overwritten, so an earlier dialog must have gone through DestroyController
    // first. Its capture button goes through runCommand_, and so meets the same enabled test as
    // the menu's command.
    controller_ = new ControllerDialog(
        workspace, [this] { runCommand_(command::kCapture); }, ClientOrigin(window()), window());
    // Beside the main window, not over its picture, until the user has placed it.
    const QScreen* shown = window()->screen();
    if (!RestorePlace(*controller_, kControllerPlace) && shown != nullptr) {
        controller_->move(
            FirstControllerPlace(shown->availableGeometry(), window()->frameGeometry(),
                                 controller_->size().grownBy(FrameMargins(*controller_))));
    }
    return &controller_->Controls();
}

void ChildView::DestroyController() {
    delete controller_;
    // MakeTopmost and the main window's closing test this pointer, so it must not outlive the
    // dialog.
    controller_ = nullptr;
}

void ChildView::ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) {
    // In a window that is no QMainWindow there is no status bar, and the message is dropped.
    if (auto* main = qobject_cast<QMainWindow*>(window())) {
        main->statusBar()->showMessage(
            QString::fromStdString(TranslatedMessage(messageId, arguments)));
    }
}
