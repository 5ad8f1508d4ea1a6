#pragma once

#include <QDialog>
#include <QPoint>

#include "platform/widget_controls.h"
#include "ports/trim_window.h"
#include "ui/zoomed_picture.h"

class QPushButton;
class Workspace;

// The trimming dialog: shows the workspace's trimming canvas and forwards the pointer, the
// arrow keys and its controls to the workspace.
class TrimmingDialog : public QDialog, public TrimWindow {
    Q_OBJECT
  public:
    // `clientOrigin` is the global position of the main window's client area.
    TrimmingDialog(Workspace& workspace, QPoint clientOrigin, QWidget* parent);
    ~TrimmingDialog() override;

    WidgetControls& Controls() { return controls_; }
    // Fit or 100 % of the picture the frame cuts from.
    const ZoomedPicture& Zoom() const { return zoom_; }
    // Switches between the view with the frame and 100 %, keeping the picture's point under
    // `pointer` (dialog client coordinates) there.
    void ToggleZoom(QPoint pointer);
    // Where the dialog shows the trimming view.
    QRect ViewArea() const;

    std::string Text(int id) const override { return controls_.Text(id); }
    void SetText(int id, const std::string& text) override { controls_.SetText(id, text); }
    bool Checked(int id) const override { return controls_.Checked(id); }
    void SetChecked(int id, bool checked) override { controls_.SetChecked(id, checked); }
    void Enable(int id, bool enabled) override { controls_.Enable(id, enabled); }
    bool Enabled(int id) const override { return controls_.Enabled(id); }
    void ShowWindow(bool visible) override { controls_.ShowWindow(visible); }
    void Show(int id, bool visible) override { controls_.Show(id, visible); }
    void RedrawView() override;
    void ResizeWindow(int width, int height) override;
    // Closes as Cancel does, once the current event is handled.
    void PostCloseRequest() override;
    void SetPointerCursor(int cursorId) override;
    void FocusWindow() override;
    TrimViewRoom ViewRoom() const override;

  public slots:
    void accept() override;
    void reject() override;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

  private:
    void Place(int id, QWidget* control, int x, int y, int width, int height);
    void FollowPointer(QPoint position, int event);

    Workspace& workspace_;
    WidgetControls controls_;
    ZoomedPicture zoom_{this};
    QPushButton* zoomButton_ = nullptr;
};

// The pointer shape of a cursor resource of the trimming view (135 to 138).
QCursor TrimCursor(int cursorId);
