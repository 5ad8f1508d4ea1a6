/*
 * Shows the camera's live picture in a tool window, with one button to start or stop it. The pane
 * holds no camera state: Refresh and paintEvent both read the workspace, so a changed frame or
 * current slot appears after a call to Refresh. Refresh rewrites the texts and asks for a repaint;
 * paintEvent then draws the frame into a fixed black area.
 */
#include "ui/live_view_pane.h"

#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <numeric>

#include "camera/live_view.h"
#include "ui/accessible_text.h"

LiveViewPane::LiveViewPane(Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Tool), workspace_(workspace) {
    setWindowTitle(tr("ライブビュー"));
    auto* layout = new QHBoxLayout(this);
    // The frame is painted directly on the pane, not held by a child widget, so this blank strip
    // keeps the texts and the button clear of FrameArea().
    layout->addSpacing(kLiveViewWidth);
    auto* side = new QVBoxLayout();
    layout->addLayout(side);
    slotText_ = new QLabel(this);
    side->addWidget(slotText_);
    note_ = new QLabel(this);
    note_->setWordWrap(true);
    side->addWidget(note_);
    side->addStretch();
    button_ = new QPushButton(this);
    Describe(button_, tr("ライブビューの開始/停止"),
             tr("カメラのライブビューを開始または停止します"));
    side->addWidget(button_);
    connect(button_, &QPushButton::clicked, this, &LiveViewPane::StartOrStop);
    setMinimumSize(kLiveViewWidth + 160, kLiveViewHeight + 16);
    Refresh();
}

void LiveViewPane::StartOrStop() {
    if (workspace_.capture.Live.Running) {
        workspace_.StopLiveView();
    } else if (!workspace_.StartLiveView()) {
        // Refresh clears the note only while the live view runs, so this message survives the call
        // below and goes away after a later successful start.
        note_->setText(tr("ライブビューのあるカメラが接続されていません"));
    }
    Refresh();
}

void LiveViewPane::Refresh() {
    const bool running = workspace_.capture.Live.Running;
    button_->setText(running ? tr("停止") : tr("開始"));
    if (running) note_->clear();
    const int width = workspace_.slotPicture.SlotWidth;
    const int height = workspace_.slotPicture.SlotHeight;
    if (workspace_.openPage.SlotCount > 0 && width > 0 && height > 0) {
        // Reduces the size to its aspect ratio: 640 × 480 has the divisor 160 and shows as 4:3.
        // Both sides are above zero here, so the divisor is at least 1.
        const int divisor = std::gcd(width, height);
        slotText_->setText(tr("スロット %1\n%2 × %3 (%4:%5)")
                               .arg(workspace_.openPage.CurrentSlot + 1)
                               .arg(width)
                               .arg(height)
                               .arg(width / divisor)
                               .arg(height / divisor));
    } else {
        slotText_->setText(tr("ページが開かれていません"));
    }
    update();
}

QRect LiveViewPane::FrameArea() const {
    return {8, 8, kLiveViewWidth, kLiveViewHeight};
}

void LiveViewPane::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    QPainter painter(this);
    painter.fillRect(FrameArea(), Qt::black);
    if (!workspace_.capture.Live.Running || !workspace_.capture.Live.Frame.HoldsPicture()) return;
    // The crop frame is drawn on this local surface, which lasts until drawImage has run.
    PictureSurface frame = workspace_.capture.Live.Frame;
    if (workspace_.openPage.SlotCount > 0) {
        DrawSlotFrame(frame, workspace_.slotPicture.SlotWidth, workspace_.slotPicture.SlotHeight);
    }
    // The rows are stored bottom row first.
    const QImage rows(frame.pixels.data(), frame.width, frame.height,
                      static_cast<qsizetype>(frame.Stride()), QImage::Format_BGR888);
    const QRect area = FrameArea();
    painter.drawImage(QPoint(area.left() + (area.width() - frame.width) / 2,
                             area.top() + (area.height() - frame.height) / 2),
                      rows.mirrored());
}

void LiveViewPane::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    if (workspace_.capture.Live.Running) {
        workspace_.StopLiveView();
        Refresh();
    }
}
