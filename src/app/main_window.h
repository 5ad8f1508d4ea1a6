#pragma once

#include <QMainWindow>
#include <QString>
#include <QTimer>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/focus_keeper.h"
#include "platform/platform_ports.h"
#include "ui/program_dialogs.h"

class ChildView;
class QAction;
class CameraSettingsPanel;
class LiveViewPane;
class SlotOverview;
class QToolBar;
class Workspace;

// The main frame: menu, tool bar, status bar and the view. Every command goes through
// RunCommand.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // `page` is opened once start-up has finished; `prompter` replaces the message boxes.
    explicit MainWindow(const QString& page = {}, Prompter* prompter = nullptr);
    ~MainWindow() override;
    // The camera opened from now on writes the camera log (--log).
    void LogCameraConversation();

    void RunCommand(int id);
    // Enables and checks the commands from the workspace's flags.
    void RefreshCommandStates();
    // Shows the recent-page list in the File menu, or its greyed placeholder when it is empty.
    void RefreshRecentPages();

    Workspace& GetWorkspace() { return *workspace_; }
    ChildView* View() const { return view_; }
    QToolBar* ToolBar() const { return toolBar_; }
    SlotOverview* Overview() const { return overview_; }
    QAction* Action(int id) const;
    // A file handed over by a second window, opened as Open opens a chosen one once no
    // command, question or dialog is under way.
    void OpenHandedFile(const std::string& path);

  protected:
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override;

  private:
    void BuildMenu();
    void BuildToolBar();
    void BuildStatusBar();
    void BuildAccelerators();
    QAction* MakeAction(int id, const char* text);
    void RunWindowCommand(int id);
    void StartedUp();
    void ShutDownOnce();
    void OpenHandedFiles();
    // Beside the main window and the controller, where the screen has room for it.
    std::optional<BrowserPlace> BrowserPlaceBeside() const;

    ProgramDialogs dialogs_;
    PlatformPorts ports_;
    FocusKeeper focusKeeper_;
    std::unique_ptr<Workspace> workspace_;
    ChildView* view_ = nullptr;
    SlotOverview* overview_ = nullptr;
    CameraSettingsPanel* cameraSettings_ = nullptr;
    LiveViewPane* liveView_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QAction*> actions_;
    std::string page_;
    std::deque<std::string> handedFiles_;
    QTimer handedRetry_;
    int commandsRunning_ = 0;
    bool shutDown_ = false;
    bool outerSizeFixed_ = false;
};
