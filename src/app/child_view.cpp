#include "app/child_view.h"

#include <QImage>
#include <QMainWindow>
#include <QPainter>
#include <QScreen>
#include <QStatusBar>
#include <QTimerEvent>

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
}

void ChildView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Start-up asks questions in message boxes, which must not run inside a paint.
    if (workspace_.View == nullptr && !startUpPosted_) {
        startUpPosted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { StartUp(); }, Qt::QueuedConnection);
    }
    const PictureSurface& display = workspace_.display.Display;
    if (!display.HoldsPicture()) return;
    // The rows are stored bottom row first.
    const QImage rows(display.pixels.data(), display.width, display.height,
                      static_cast<qsizetype>(display.Stride()), QImage::Format_BGR888);
    QPainter painter(this);
    painter.setClipRect(contentsRect());
    painter.drawImage(contentsRect().topLeft(), rows.mirrored());
}

void ChildView::StartUp() {
    // A window closed before its start-up came round never starts.
    if (!isVisible()) return;
    workspace_.StartUp(this, restorePrevious_);
    update();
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
    update();
    emit Redrawn();
}

void ChildView::StartPollTimer(int periodMs) {
    pollTimer_.start(periodMs, this);
}

void ChildView::StopPollTimer() {
    pollTimer_.stop();
}

void ChildView::PostCommand(int commandId) {
    QMetaObject::invokeMethod(
        this, [this, commandId] { runCommand_(commandId); }, Qt::QueuedConnection);
}

void ChildView::MakeTopmost() {
    // The controller floats over the main window, so it must stay above the browser too.
    for (QWidget* topLevel : {window(), static_cast<QWidget*>(controller_)}) {
        if (topLevel == nullptr || topLevel->windowFlags().testFlag(Qt::WindowStaysOnTopHint)) {
            continue;
        }
        const bool visible = topLevel->isVisible();
        topLevel->setWindowFlag(Qt::WindowStaysOnTopHint, true);
        if (visible) topLevel->show();
    }
    window()->show();
    window()->raise();
    if (controller_ != nullptr && controller_->isVisible()) controller_->raise();
}

DialogControls* ChildView::CreateController(Workspace& workspace) {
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
    controller_ = nullptr;
}

void ChildView::ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) {
    if (auto* main = qobject_cast<QMainWindow*>(window())) {
        main->statusBar()->showMessage(
            QString::fromStdString(TranslatedMessage(messageId, arguments)));
    }
}
