/*
 * Builds the main window around one workspace and carries commands and files to it. A menu item,
 * tool button or key ends in RunCommand, which looks the number up in the command table, falls
 * back on the window's own commands and then brings the actions up to date. Handed files wait in a
 * queue until the workspace has a view and no command or dialog is running. The constructor's
 * order counts: the bars, then the workspace, then the view and panes that refer to it. The
 * workspace is shut down once, at closing or destruction, whichever comes first.
 */
#include "app/main_window.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QKeySequence>
#include <QLabel>
#include <QMenuBar>
#include <QMoveEvent>
#include <QScreen>
#include <QShortcut>
#include <QStatusBar>
#include <QToolBar>

#include "app/child_view.h"
#include "app/command_table.h"
#include "app/file_drop_target.h"
#include "app/main_window_resources.h"
#include "app/shortcut_keys.h"
#include "app/wrapping_status_bar.h"
#include "ports/control_ids.h"
#include "ports/recent_pages.h"
#include "res/artwork.h"
#include "ui/about_dialog.h"
#include "ui/camera_settings_panel.h"
#include "ui/controller_dialog.h"
#include "ui/dialog_units.h"
#include "ui/live_view_pane.h"
#include "ui/remembered_places.h"
#include "ui/settings_dialog.h"
#include "ui/slot_overview.h"
#include "ui/window_layout.h"
#include "workspace/workspace.h"

namespace {

constexpr QSize kOuterSize(498, 465);
constexpr QSize kToolBarPictureSize(16, 15);
constexpr int kRecentPageItems = 4;
constexpr int kHandedRetryMs = 200;

}  // namespace

MainWindow::MainWindow(const QString& page, Prompter* prompter)
    : dialogs_(this), ports_(this), page_(page.toStdString()) {
    setWindowTitle(QStringLiteral("Vextrona"));
    setWindowIcon(ProgramIcon());
    setContextMenuPolicy(Qt::NoContextMenu);
    resize(kOuterSize);
    if (RestorePlace(*this, kMainWindowPlace)) {
        // Marks the size as settled, so that moveEvent does not force the fixed size on a restored
        // window.
        outerSizeFixed_ = true;
    } else if (const QScreen* shown = screen()) {
        move(FirstMainWindowPlace(shown->availableGeometry()));
    }

    // The menu comes before the tool bar, which reuses the actions made for the menu items.
    BuildMenu();
    BuildToolBar();
    BuildStatusBar();
    BuildAccelerators();

    // Made once the window has its bars: a message of its construction shows the window.
    workspace_ = std::make_unique<Workspace>(ports_.Get(&dialogs_, prompter));
    // The previous page is restored only when no page was named at the start. StartedUp is called
    // from the event loop after the first paint, not from within this constructor.
    view_ = new ChildView(
        *workspace_, [this](int id) { RunCommand(id); }, [this] { StartedUp(); }, page_.empty(),
        this);
    setCentralWidget(view_);
    overview_ = new SlotOverview(*workspace_, this);
    connect(view_, &ChildView::Redrawn, overview_, &SlotOverview::ScheduleRefresh);
    cameraSettings_ = new CameraSettingsPanel(*workspace_, this);
    connect(view_, &ChildView::CameraSettingsRefreshed, cameraSettings_,
            &CameraSettingsPanel::Refresh);
    liveView_ = new LiveViewPane(*workspace_, this);
    connect(view_, &ChildView::LiveFrameArrived, liveView_, &LiveViewPane::Refresh);
    connect(view_, &ChildView::Redrawn, liveView_, &LiveViewPane::Refresh);
    InstallShortcutKeys(this, [this](int id) { RunCommand(id); });
    new FileDropTarget(*workspace_, this);
    ports_.Shell().PlaceBrowserBy([this] { return BrowserPlaceBeside(); },
                                  [this] { focusKeeper_.BrowserStarted(this); });
    RefreshCommandStates();
    RefreshRecentPages();
    // The flags change inside many operations; the commands follow them whenever the
    // program falls idle.
    connect(QAbstractEventDispatcher::instance(), &QAbstractEventDispatcher::aboutToBlock, this,
            &MainWindow::RefreshCommandStates);
    handedRetry_.setSingleShot(true);
    handedRetry_.setInterval(kHandedRetryMs);
    connect(&handedRetry_, &QTimer::timeout, this, &MainWindow::OpenHandedFiles);
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    // The fixed size is the outer one: take off the window manager's frame once it is known,
    // which is some time after the window is shown.
    const QSize frame = frameGeometry().size() - geometry().size();
    // The frame's size stays empty until the window manager has added it. With a frame of 8 x 30
    // in all, the contents become 490 x 435, so that the whole window measures 498 x 465.
    if (outerSizeFixed_ || frame.isEmpty()) return;
    // Set before the resize, so that a move event it causes does not resize again.
    outerSizeFixed_ = true;
    resize(kOuterSize - frame);
}

MainWindow::~MainWindow() {
    // For a window destroyed without being closed; the members and child widgets still exist here.
    ShutDownOnce();
}

void MainWindow::LogCameraConversation() {
    workspace_->capture.CameraLogWanted = true;
}

QAction* MainWindow::MakeAction(int id, const char* text) {
    auto* action = new QAction(tr(text), this);
    if (const CommandPrompt* prompt = FindPrompt(id)) {
        action->setStatusTip(tr(prompt->prompt));
        action->setToolTip(tr(prompt->tip));
    }
    action->setIconVisibleInMenu(false);
    connect(action, &QAction::triggered, this, [this, id] { RunCommand(id); });
    // One action for each number: a second one would replace the first here, and the first would
    // no longer follow the command's state.
    actions_[id] = action;
    return action;
}

void MainWindow::BuildMenu() {
    for (const MenuPopup& popup : MainMenu()) {
        QMenu* menu = menuBar()->addMenu(tr(popup.title));
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::RefreshCommandStates);
        connect(menu, &QMenu::aboutToShow, this, &MainWindow::RefreshRecentPages);
        for (const MenuItem& item : popup.items) {
            if (item.id == 0) {
                menu->addSeparator();
            } else {
                menu->addAction(MakeAction(item.id, item.text));
            }
            // The placeholder item is the first of the four recent pages.
            if (item.id != command::kRecentPage1) continue;
            // The numbers run on from kRecentPage1, as the rows of the command table do. The texts
            // stay empty until RefreshRecentPages fills them in.
            for (int n = 1; n < kRecentPageItems; ++n) {
                menu->addAction(MakeAction(command::kRecentPage1 + n, ""));
            }
        }
    }
    // An action that is not checkable ignores setChecked, so RefreshCommandStates relies on this.
    // Each of these numbers needs a menu item, because Action gives null without one.
    for (int id : {command::kController, command::kSlotOverview, command::kCameraSettings,
                   command::kToolBar, command::kStatusBar}) {
        Action(id)->setCheckable(true);
    }
}

void MainWindow::BuildToolBar() {
    toolBar_ = addToolBar(tr("ツール バー"));
    toolBar_->setIconSize(kToolBarPictureSize);
    for (const ToolBarButton& button : ToolBarButtons()) {
        if (button.id == 0) {
            toolBar_->addSeparator();
            continue;
        }
        // Used without a test for null, so a tool bar button needs a menu item with the same
        // number.
        QAction* action = Action(button.id);
        action->setIcon(ToolBarIcon(button.picture));
        toolBar_->addAction(action);
    }
}

void MainWindow::BuildStatusBar() {
    setStatusBar(new WrappingStatusBar(this));
    statusBar()->addWidget(new QLabel(tr("レディ")), 1);
    // Lock-key states cannot be read portably, so the indicators stay in their off look.
    for (const char* indicator : {"CAP", "NUM", "SCRL"}) {
        auto* label = new QLabel(QString::fromLatin1(indicator));
        label->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        label->setEnabled(false);
        statusBar()->addPermanentWidget(label);
    }
}

void MainWindow::BuildAccelerators() {
    for (const Accelerator& accelerator : Accelerators()) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(accelerator.keys)), this);
        const int id = accelerator.id;
        // These shortcuts are not tied to the actions, so a greyed menu item does not stop them;
        // the test in RunCommand does.
        connect(shortcut, &QShortcut::activated, this, [this, id] { RunCommand(id); });
    }
}

QAction* MainWindow::Action(int id) const {
    const auto it = actions_.find(id);
    return it == actions_.end() ? nullptr : it->second;
}

void MainWindow::RunCommand(int id) {
    // A count and not a flag, because a command's dialog runs an event loop in which another
    // command can start. After 1, 2 and back to 1 the outer command still holds back handed files.
    ++commandsRunning_;
    if (const ViewCommand* command = FindViewCommand(id)) {
        // Tested at the moment of running, since shortcuts, the controller and posted commands do
        // not pass through a menu item.
        const bool enabled = command->enabled == nullptr || command->enabled(*workspace_);
        if (enabled && command->run != nullptr) command->run(*workspace_);
    } else {
        RunWindowCommand(id);
    }
    --commandsRunning_;
    RefreshCommandStates();
    RefreshRecentPages();
}

void MainWindow::RunWindowCommand(int id) {
    switch (id) {
        case command::kExit:
            close();
            break;
        case command::kToolBar:
            // isHidden tells of the bar's own state; isVisible would also be false whenever the
            // main window itself is not shown.
            toolBar_->setVisible(toolBar_->isHidden());
            break;
        case command::kStatusBar:
            statusBar()->setVisible(statusBar()->isHidden());
            break;
        case command::kSlotOverview:
            overview_->setVisible(overview_->isHidden());
            break;
        case command::kCameraSettings:
            cameraSettings_->setVisible(cameraSettings_->isHidden());
            break;
        case command::kLiveView:
            liveView_->show();
            liveView_->StartOrStop();
            break;
        case command::kAbout:
            AboutDialog(this).exec();
            break;
        default:
            // Copy, cut, paste and the pane keys have no handler.
            break;
    }
}

void MainWindow::RefreshCommandStates() {
    for (const auto& [id, action] : actions_) {
        const ViewCommand* command = FindViewCommand(id);
        // The window's own commands have no row in the table; those with a tick are dealt with
        // after the loop.
        if (command == nullptr) continue;
        if (command->enabled != nullptr) action->setEnabled(command->enabled(*workspace_));
        if (command->checked != nullptr) action->setChecked(command->checked(*workspace_));
    }
    Action(command::kToolBar)->setChecked(!toolBar_->isHidden());
    Action(command::kStatusBar)->setChecked(!statusBar()->isHidden());
    if (overview_ != nullptr) Action(command::kSlotOverview)->setChecked(overview_->isVisible());
    if (cameraSettings_ != nullptr) {
        Action(command::kCameraSettings)->setChecked(cameraSettings_->isVisible());
    }
}

void MainWindow::RefreshRecentPages() {
    const RecentPages* recent = workspace_->ports.recentPages;
    const std::vector<std::string> entries =
        recent != nullptr ? recent->Entries() : std::vector<std::string>{};
    // With two entries the first two items read "&1 ..." and "&2 ...", the digit being the key in
    // the menu, and the other two are hidden. With none, the first item stays visible but
    // disabled, with its placeholder text.
    for (int n = 0; n < kRecentPageItems; ++n) {
        QAction* item = Action(command::kRecentPage1 + n);
        const bool listed = static_cast<size_t>(n) < entries.size();
        if (listed) {
            item->setText(QStringLiteral("&%1 %2").arg(n + 1).arg(
                QString::fromStdString(entries[static_cast<size_t>(n)])));
        } else if (n == 0) {
            item->setText(tr("最近使ったファイル"));
        }
        item->setVisible(listed || n == 0);
        item->setEnabled(listed);
    }
}

void MainWindow::StartedUp() {
    if (!page_.empty()) workspace_->LoadPage(page_, true);
    // The name is needed once only; from here on pages come through commands, drops or the
    // hand-over.
    page_.clear();
    RefreshCommandStates();
    RefreshRecentPages();
}

void MainWindow::OpenHandedFile(const std::string& path) {
    // Queued even when it could be opened at once, so that files are opened in the order they
    // arrived.
    handedFiles_.push_back(path);
    OpenHandedFiles();
}

void MainWindow::OpenHandedFiles() {
    while (!handedFiles_.empty()) {
        // A question or a dialog runs its own event loop, in which the hand-over arrives:
        // the file waits until that has ended.
        if (workspace_->View == nullptr || commandsRunning_ > 0 || shutDown_ ||
            QApplication::activeModalWidget() != nullptr) {
            // Starting the timer again only restarts it, so several waiting files share one retry,
            // 200 ms after the last attempt. After shutdown nothing is retried and the files stay
            // unopened.
            if (!shutDown_) handedRetry_.start();
            return;
        }
        // Taken out of the queue before it is opened: opening may run an event loop in which more
        // files are appended.
        const std::string path = handedFiles_.front();
        handedFiles_.pop_front();
        raise();
        activateWindow();
        // Counted as a command, so that a file arriving while this one is being opened waits. The
        // loop then finds it in the queue when it comes round again.
        ++commandsRunning_;
        workspace_->OpenChosenFile(path);
        --commandsRunning_;
        RefreshCommandStates();
        RefreshRecentPages();
    }
}

std::optional<BrowserPlace> MainWindow::BrowserPlaceBeside() const {
    const QScreen* shown = screen();
    if (shown == nullptr) return std::nullopt;
    // A controller not shown yet is about to be, framed as the main window is.
    const ControllerDialog* controller = view_->Controller();
    const std::optional<QRect> frame = BrowserFrame(
        shown->availableGeometry(), frameGeometry(),
        controller != nullptr ? controller->geometry().marginsAdded(FrameMargins(*controller))
                              : QRect());
    if (!frame) return std::nullopt;
    // Browsers take their window's place in the screen's own pixels.
    const qreal scale = shown->devicePixelRatio();
    // On a screen with a ratio of 1.5, a frame starting at x = 800 is passed on as 1200.
    const auto pixels = [scale](int length) { return qRound(length * scale); };
    return BrowserPlace{pixels(frame->x()), pixels(frame->y()), pixels(frame->width()),
                        pixels(frame->height())};
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!shutDown_) {
        // The places are saved before the shutdown, while the controller still exists: the
        // workspace can have the view destroy it. A second close event saves nothing.
        RememberPlace(*this, kMainWindowPlace);
        if (const ControllerDialog* controller = view_->Controller()) {
            RememberPlace(*controller, kControllerPlace);
        }
    }
    ShutDownOnce();
    QMainWindow::closeEvent(event);
}

void MainWindow::ShutDownOnce() {
    if (shutDown_) return;
    // Set before the call, so that a close arriving during ShutDown does not start it again, and
    // OpenHandedFiles opens nothing more from here on.
    shutDown_ = true;
    workspace_->ShutDown();
}
