#pragma once

#include <QBasicTimer>
#include <QFrame>
#include <QTimer>
#include <functional>

#include "ports/view_host.h"
#include "ui/zoomed_picture.h"

class ControllerDialog;
class QToolButton;
class Workspace;

// The main window's client view: shows the display buffer and is the engine's view.
class ChildView : public QFrame, public ViewHost {
    Q_OBJECT
  public:
    // `runCommand` runs a command of the main window; `startedUp` follows the workspace's
    // start-up, which the first paint sets off; `restorePrevious` is handed to it.
    ChildView(Workspace& workspace, std::function<void(int)> runCommand,
              std::function<void()> startedUp, bool restorePrevious, QWidget* parent);

    void Redraw() override;
    void StartPollTimer(int periodMs) override;
    void StopPollTimer() override;
    void StartShotTimer(int milliseconds) override;
    void PostCommand(int commandId) override;
    void MakeTopmost() override;
    DialogControls* CreateController(Workspace& workspace) override;
    void DestroyController() override;
    void ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) override;
    void CameraSettingsChanged() override { emit CameraSettingsRefreshed(); }
    void LiveFrameShown() override { emit LiveFrameArrived(); }

    ControllerDialog* Controller() const { return controller_; }
    // Fit or 100 % of the current slot's photograph.
    const ZoomedPicture& Zoom() const { return zoom_; }
    // Switches between fit and 100 %, keeping the picture's point under `pointer` there.
    void ToggleZoom(QPoint pointer);
    // Where the display buffer is drawn: at its own size, or larger in a larger window.
    QRect DisplayRect() const;

  signals:
    // The engine drew the view anew: the current slot or its picture may have changed.
    void Redrawn();
    // The camera's settings as the workspace holds them changed.
    void CameraSettingsRefreshed();
    // A new live view frame is in the workspace.
    void LiveFrameArrived();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void timerEvent(QTimerEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

  private:
    void StartUp();

    Workspace& workspace_;
    std::function<void(int)> runCommand_;
    std::function<void()> startedUp_;
    bool restorePrevious_;
    bool startUpPosted_ = false;
    ControllerDialog* controller_ = nullptr;
    QBasicTimer pollTimer_;
    QTimer shotTimer_;
    ZoomedPicture zoom_{this};
    QToolButton* zoomButton_ = nullptr;
};
