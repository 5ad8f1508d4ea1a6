#include "app/child_view.h"

#include <QImage>
#include <QMainWindow>
#include <QPainter>

#include "ports/control_ids.h"
#include "ui/controller_dialog.h"
#include "workspace/workspace.h"

namespace {

constexpr int kPollPeriodMs = 1000;

// The global position of the main window's client area: below its menu bar.
QPoint ClientOrigin(const QWidget* window) {
    int top = 0;
    if (const auto* main = qobject_cast<const QMainWindow*>(window)) {
        if (const QWidget* menu = main->menuWidget()) top = menu->height();
    }
    return window->mapToGlobal(QPoint(0, top));
}

}  // namespace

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
}

void ChildView::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event);
    // Start-up asks questions in message boxes, which must not run inside a paint.
    if (workspace_.View == nullptr && !startUpPosted_) {
        startUpPosted_ = true;
        QMetaObject::invokeMethod(
            this, [this] { StartUp(); }, Qt::QueuedConnection);
    }
    const PictureSurface& display = workspace_.Display;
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

void ChildView::Redraw() {
    update();
}

void ChildView::StartPollTimer() {
    pollTimer_.start(kPollPeriodMs, this);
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
    return &controller_->Controls();
}

void ChildView::DestroyController() {
    delete controller_;
    controller_ = nullptr;
}
