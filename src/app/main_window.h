#pragma once

#include <QMainWindow>
#include <QString>
#include <map>
#include <memory>
#include <string>

#include "platform/platform_ports.h"
#include "ui/program_dialogs.h"

class ChildView;
class QAction;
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

    void RunCommand(int id);
    // Enables and checks the commands from the workspace's flags.
    void RefreshCommandStates();
    // Shows the recent-page list in the File menu, or its greyed placeholder when it is empty.
    void RefreshRecentPages();

    Workspace& GetWorkspace() { return *workspace_; }
    ChildView* View() const { return view_; }
    QToolBar* ToolBar() const { return toolBar_; }
    QAction* Action(int id) const;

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

    ProgramDialogs dialogs_;
    PlatformPorts ports_;
    std::unique_ptr<Workspace> workspace_;
    ChildView* view_ = nullptr;
    QToolBar* toolBar_ = nullptr;
    std::map<int, QAction*> actions_;
    std::string page_;
    bool shutDown_ = false;
    bool outerSizeFixed_ = false;
};
