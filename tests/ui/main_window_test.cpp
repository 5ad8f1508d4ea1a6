/*
 * Runs the whole main window against a temporary program folder, with fakes in place of message
 * boxes, file dialogs and the camera. Tests send keys, menu triggers and drop events to the window
 * and then read the result from its workspace, its actions or the calls the fakes recorded. init
 * waits until the window has its view, on which the tests depend, and OpenPageWithCamera adds a
 * page with slots and a counting camera where one is needed. Plain keys go to whatever has the
 * focus, so tests of such keys call Focus first.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QUrl>
#include <memory>

#include "app/child_view.h"
#include "base/file_system.h"
#include "camera/camera.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/controller_dialog.h"
#include "ui/picture_blocks.h"
#include "ui/slot_overview.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// "-" stands for a separator.
const QStringList kExpectedMenu[] = {
    {"ファイル(&F)", "新規作成\tCtrl+N(&N)...", "開く(&O)...", "-", "最近使ったファイル", "-",
     "設定(&P)...", "-", "アプリケーションの終了(&X)"},
    {"編集(&E)", "トリミング(&T)...", "画質調整(&R)...", "画像回転(&A)",
     "画像を右に回転(&G)\tCtrl+R", "画像を180°回転(&B)\tCtrl+Shift+R", "元に戻す(&U)",
     "やり直し(&Y)\tCtrl+Y", "-", "撮影(&C)"},
    {"表示(&V)", "画像コントローラ(&C)", "スロット一覧(&L)\tCtrl+T", "カメラの設定(&M)\tCtrl+M",
     "ライブビュー(&V)\tCtrl+Shift+L", "-", "ツール バー(&T)", "ステータス バー(&S)"},
    {"ヘルプ(&H)", "バージョン情報(&A)...", "ヘルプ(&H)", "チュートリアル(&T)..."},
};

// A camera that takes every shot it is asked for and counts them.
class CountingCamera : public Camera {
  public:
    bool Open() override { return true; }
    void Close() override {}
    bool Shoot() override {
        // Only the call is counted. No picture file follows, so a shot changes neither the slot
        // nor its capture.
        ++shots;
        return true;
    }
    void Lost() override {}

    int shots = 0;
};

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        // The fakes are members shared by the test functions, so calls and answers from the
        // previous test or data row are dropped here.
        prompter.shown.clear();
        prompter.answers.clear();
        dialogs = FakeDialogs();
        // The camera it pointed to was destroyed with the previous window.
        camera = nullptr;
        home = std::make_unique<ProgramHome>();
        // Written before the window is built, so that the window starts with these settings.
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        // The list of recent pages lives in the user's settings and not in the temporary folder.
        // Without this removal, pages from an earlier test would appear in the menu and enable its
        // placeholder.
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
                  "アプリケーション ウィザードで生成されたローカル アプリケーション", "Vextrona")
            .remove("Recent File List");
        window = std::make_unique<MainWindow>(QString(), &prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The view is attached to the workspace only after the event loop has run, so this polls
        // for it instead of checking once.
        QTRY_VERIFY(window->GetWorkspace().View != nullptr);
    }

    void cleanup() {
        // The window goes before the folder that holds its settings and pages.
        window.reset();
        home.reset();
    }

    void windowAndStartUp() {
        QCOMPARE(window->windowTitle(), QStringLiteral("Vextrona"));
        QCOMPARE(window->GetWorkspace().View, window->View());
        QVERIFY(window->View()->Controller()->isVisible());
        QVERIFY(prompter.shown.empty());
    }

    // The named page is not replaced by the previous session's page.
    void missingPageOnTheCommandLine() {
        // The window from init is closed first, as this test needs one that starts with other
        // settings and a page argument.
        window.reset();
        // The shot carries the same stamp as START_TIME below, and the page exists too, so a
        // previous session is on offer and the window has to turn it down.
        home->Write("capture/20120315_101530_0001.JPG", "shot");
        const std::string page = home->Write("site/index.htm", "<img src=\"a.jpg\">\n");
        home->Write("vextrona.ini",
                    "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n"
                    "[PREVIOUS]\nSTART_TIME=20120315_101530\nHTML_PATH=" +
                        page + "\n");
        prompter.shown.clear();
        window =
            std::make_unique<MainWindow>(QString::fromStdString(home->File("gone.htm")), &prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->GetWorkspace().View != nullptr);
        // Message 130 is the only one, and no page is open afterwards, although HTML_PATH names
        // one that exists.
        QCOMPARE(prompter.Ids(), std::vector<int>{130});
        QCOMPARE(window->GetWorkspace().openPage.PageOpen, 0);
        QCOMPARE(window->GetWorkspace().openPage.SlotCount, 0);
    }

    // Without a page there is nothing to edit, undo or capture, whereas creating, opening,
    // settings and help need no page. The recent page entry is disabled because init emptied the
    // list.
    void commandsAtStart_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("trimming") << command::kTrimming << false;
        QTest::newRow("retouch") << command::kRetouch << false;
        QTest::newRow("rotate") << command::kRotate << false;
        QTest::newRow("rotate right") << command::kRotateRight << false;
        QTest::newRow("rotate half") << command::kRotateHalf << false;
        QTest::newRow("undo") << command::kUndo << false;
        QTest::newRow("redo") << command::kRedo << false;
        QTest::newRow("capture") << command::kCapture << false;
        QTest::newRow("new") << command::kNewPage << true;
        QTest::newRow("open") << command::kOpen << true;
        QTest::newRow("settings") << command::kSettings << true;
        QTest::newRow("help") << command::kHelp << true;
        QTest::newRow("tutorial") << command::kTutorial << true;
        QTest::newRow("recent page placeholder") << command::kRecentPage1 << false;
    }

    void commandsAtStart() {
        QFETCH(int, id);
        QFETCH(bool, enabled);
        QCOMPARE(window->Action(id)->isEnabled(), enabled);
    }

    void commandsFollowTheFlagsWhenAMenuOpens() {
        Workspace& workspace = window->GetWorkspace();
        workspace.openPage.PageOpen = 1;
        workspace.undo.UndoAvailable = 1;
        // The signal is emitted by hand, which updates the actions without opening a popup that
        // would wait for input.
        emit EditMenu()->aboutToShow();
        QVERIFY(window->Action(command::kRetouch)->isEnabled());
        QVERIFY(window->Action(command::kRotate)->isEnabled());
        QVERIFY(window->Action(command::kUndo)->isEnabled());
        // An open page alone is not enough for capturing: no camera is ready in this test.
        QVERIFY(!window->Action(command::kCapture)->isEnabled());
        QVERIFY(!window->Action(command::kRedo)->isEnabled());
        // The flags are swapped to show that both actions follow them in either direction and are
        // not merely switched on.
        workspace.undo.UndoAvailable = 0;
        workspace.undo.RedoAvailable = 1;
        emit EditMenu()->aboutToShow();
        QVERIFY(!window->Action(command::kUndo)->isEnabled());
        QVERIFY(window->Action(command::kRedo)->isEnabled());
    }

    void controllerItemHidesAndShowsTheController() {
        QAction* item = window->Action(command::kController);
        QWidget* controller = window->View()->Controller();
        // The tick must match the visibility before the first trigger, or the two toggles below
        // would be checked the wrong way round.
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!controller->isVisible());
        QVERIFY(!item->isChecked());
        item->trigger();
        QVERIFY(controller->isVisible());
        QVERIFY(item->isChecked());
    }

    void topmostKeepsTheControllerAboveTheBrowserToo() {
        QWidget* controller = window->View()->Controller();
        window->View()->MakeTopmost();
        QVERIFY(window->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        QVERIFY(controller->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
        // Qt hides a widget when its window flags change, so both windows have to be shown again
        // after the flag is set.
        QVERIFY(window->isVisible());
        QVERIFY(controller->isVisible());
        // A controller the user has hidden stays hidden.
        window->Action(command::kController)->trigger();
        // With the flag taken away, MakeTopmost has to change the flags again. This is the case in
        // which showing the window afterwards would wrongly bring back a hidden controller.
        controller->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        window->View()->MakeTopmost();
        QVERIFY(!controller->isVisible());
    }

    void barsCanBeHidden() {
        for (int id : {command::kToolBar, command::kStatusBar}) {
            // The cast gives both branches of the conditional a common type, which a tool bar and
            // a status bar pointer do not have by themselves.
            QWidget* bar = id == command::kToolBar ? static_cast<QWidget*>(window->ToolBar())
                                                   : window->statusBar();
            QAction* item = window->Action(id);
            item->trigger();
            QVERIFY(bar->isHidden());
            QVERIFY(!item->isChecked());
            item->trigger();
            QVERIFY(!bar->isHidden());
            QVERIFY(item->isChecked());
        }
    }

    void statusTextReachesTheStatusBar() {
        // The second argument fills the place for the folder in message 196.
        window->View()->ShowStatusMessage(196, {"/tmp"});
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("フォルダー[/tmp]に写真が届くのを待っています"));
    }

    void menuTexts() {
        const QList<QAction*> popups = window->menuBar()->actions();
        // The sizes are compared first because the loop uses the same index for both lists.
        QCOMPARE(popups.size(), std::size(kExpectedMenu));
        for (qsizetype i = 0; i < popups.size(); ++i) {
            QStringList texts{popups[i]->text()};
            for (const QAction* item : popups[i]->menu()->actions()) {
                // Entries for further recent pages exist as hidden actions, so they are left out;
                // only the placeholder belongs to the expected texts.
                if (!item->isVisible()) continue;
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
            QCOMPARE(texts, kExpectedMenu[i]);
        }
    }

    void toolBarButtons() {
        QStringList tips;
        for (const QAction* button : window->ToolBar()->actions()) {
            // Tool tip and status tip are joined with a bar, so one comparison covers both texts,
            // the order of the buttons and the separators.
            tips << (button->isSeparator() ? QStringLiteral("-")
                                           : button->toolTip() + "|" + button->statusTip());
        }
        const QStringList expected{"新規ファイル|新規にファイルを作成",
                                   "開く|HTMLファイルまたは画像ファイルを開く",
                                   "-",
                                   "トリミング|撮影した画像をトリミングし直す",
                                   "画質調整|画像の明るさとコントラストを調整する",
                                   "画像回転|画像を90°回転する",
                                   "右に回転|画像を右に90°回転する",
                                   "元に戻す|直前に行った動作を元に戻す",
                                   "やり直し|元に戻した動作をやり直す",
                                   "-",
                                   "撮影|カメラで撮影して画像を置き換える",
                                   "ヘルプ|オンラインヘルプドキュメントを表示する"};
        QCOMPARE(tips, expected);
        QCOMPARE(window->ToolBar()->iconSize(), QSize(16, 15));
    }

    void shortcutKeys() {
        // Undo is disabled: its keys do nothing, as do the keys without a handler.
        for (const QKeySequence& keys :
             {QKeySequence("Ctrl+Z"), QKeySequence("Ctrl+C"), QKeySequence("Ctrl+V"),
              QKeySequence("F6"), QKeySequence("Shift+F6")}) {
            QTest::keySequence(window.get(), keys);
        }
        // An accidental command would show itself through a message or a closed window.
        QVERIFY(prompter.shown.empty());
        QVERIFY(window->isVisible());
    }

    // The keys of desktop and tethering programs, on a page of three slots with a camera.
    void shortcutKeysRunTheirCommands_data() {
        // from and to are slot indexes counted from 0, so 2 is the last slot of the three. shots
        // and opens are the calls expected at the camera and at the file dialog, and stay 0 for
        // keys that only move.
        QTest::addColumn<QString>("keys");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<int>("shots");
        QTest::addColumn<int>("opens");
        QTest::newRow("right: next slot") << "Right" << 0 << 1 << 0 << 0;
        QTest::newRow("page down: next slot") << "PgDown" << 1 << 2 << 0 << 0;
        QTest::newRow("left: previous slot") << "Left" << 2 << 1 << 0 << 0;
        QTest::newRow("page up: previous slot") << "PgUp" << 1 << 0 << 0 << 0;
        // At either end the key must neither wrap around nor raise a message.
        QTest::newRow("no slot before the first") << "Left" << 0 << 0 << 0 << 0;
        QTest::newRow("no slot after the last") << "PgDown" << 2 << 2 << 0 << 0;
        QTest::newRow("space: capture") << "Space" << 1 << 1 << 1 << 0;
        QTest::newRow("F8: capture") << "F8" << 1 << 1 << 1 << 0;
        QTest::newRow("Ctrl+O: open") << "Ctrl+O" << 0 << 0 << 0 << 1;
    }

    void shortcutKeysRunTheirCommands() {
        QFETCH(QString, keys);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(int, shots);
        QFETCH(int, opens);
        // Also installs the fake dialogs, without which Ctrl+O would open a real one and wait.
        OpenPageWithCamera(3);
        Workspace& workspace = window->GetWorkspace();
        workspace.GoToSlot(from);
        // The plain keys depend on the focus, so the view must have it before they are sent.
        QVERIFY(Focus(window->View()));
        QTest::keySequence(window->View(), QKeySequence(keys));
        QCOMPARE(workspace.openPage.CurrentSlot, to);
        QCOMPARE(camera->shots, shots);
        // One entry in askedExtensions stands for one file dialog asked for. init replaced the
        // fakes, so the count covers this row alone.
        QCOMPARE(static_cast<int>(dialogs.askedExtensions.size()), opens);
        QVERIFY(prompter.shown.empty());
    }

    // The controller floats beside the main window: its buttons leave the keys to the
    // program, its text fields and check boxes keep the keys they use.
    void plainKeysLeaveTextFieldsAndCheckBoxesAlone() {
        OpenPageWithCamera(3);
        Workspace& workspace = window->GetWorkspace();
        workspace.GoToSlot(1);
        ControllerDialog* controller = window->View()->Controller();
        QVERIFY(Focus(controller->Controls().Control(control::kNext)));
        // Sent to the widget that holds the focus, as a real key press would be. The button does
        // not use the key, so the slot goes from index 1 to 2.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
        QCOMPARE(workspace.openPage.CurrentSlot, 2);

        auto* number =
            qobject_cast<QLineEdit*>(controller->Controls().Control(control::kSlotNumber));
        QVERIFY(Focus(number));
        // The field shows "3" for index 2, a single character, so the caret can only move between
        // positions 0 and 1.
        number->setCursorPosition(1);
        QTest::keyClick(number, Qt::Key_Left);
        QCOMPARE(number->cursorPosition(), 0);
        QTest::keyClick(number, Qt::Key_Right);
        QCOMPARE(number->cursorPosition(), 1);
        // In the view these keys would go back a slot and take a picture; the two checks after the
        // loop show that neither happened.
        for (Qt::Key key : {Qt::Key_PageUp, Qt::Key_Space}) {
            QTest::keyClick(number, key);
        }
        QCOMPARE(workspace.openPage.CurrentSlot, 2);
        QCOMPARE(camera->shots, 0);
        // A key no text field uses still works there.
        QTest::keyClick(number, Qt::Key_F8);
        QCOMPARE(camera->shots, 1);

        workspace.UpdateController();
        auto* autoForward =
            qobject_cast<QCheckBox*>(controller->Controls().Control(control::kAutoForward));
        const bool checked = autoForward->isChecked();
        QVERIFY(Focus(autoForward));
        // Space belongs to the check box here: it flips the tick, and the count stays at the one
        // shot made with F8.
        QTest::keyClick(autoForward, Qt::Key_Space);
        QCOMPARE(autoForward->isChecked(), !checked);
        QCOMPARE(camera->shots, 1);
    }

    void keysOfDisabledCommandsDoNothing() {
        // No page and no camera: nothing to move to, nothing to shoot.
        QVERIFY(Focus(window->View()));
        // The same keys move and shoot in shortcutKeysRunTheirCommands, where a page is open and a
        // camera is ready.
        for (const char* keys : {"Right", "Left", "PgUp", "PgDown", "Space", "F8"}) {
            QTest::keySequence(window->View(), QKeySequence(QString::fromLatin1(keys)));
        }
        QVERIFY(prompter.shown.empty());
        QCOMPARE(window->GetWorkspace().openPage.CurrentSlot, 0);
    }

    void earlierKeysStillWork() {
        OpenPageWithCamera(3);
        Workspace& workspace = window->GetWorkspace();
        QVERIFY(Focus(window->View()));
        QTest::keySequence(window->View(), QKeySequence(QStringLiteral("Ctrl+N")));
        QCOMPARE(dialogs.newPageDialogs, 1);
        // Both keys mean undo. A new retouch step is made for each, as the key before it has used
        // up the previous one, and the flag has to fall from 1 to 0.
        for (const char* keys : {"Ctrl+Z", "Alt+Backspace"}) {
            workspace.ApplyRetouch(20, 0);
            QCOMPARE(workspace.undo.UndoAvailable, 1);
            QTest::keySequence(window->View(), QKeySequence(QString::fromLatin1(keys)));
            QCOMPARE(workspace.undo.UndoAvailable, 0);
        }
    }

    void historyAndRotationKeys() {
        OpenPageWithCamera(3);
        Workspace& workspace = window->GetWorkspace();
        QVERIFY(Focus(window->View()));
        // The size is what tells the steps apart, so the slot must not be square: a quarter turn
        // swaps width and height, while a half turn keeps them.
        const QSize start(workspace.slotPicture.SlotWidth, workspace.slotPicture.SlotHeight);
        struct Key {
            const char* keys;
            QSize size;
            int undo;
            int redo;
        };
        const QSize turned = start.transposed();
        // The rows build on each other and cannot be reordered. Three rotations lead from start to
        // turned, turned and start. Undoing the last gives turned with undo still 1, because two
        // steps remain, and redo 1; redoing it gives start with redo 0. The final pair repeats
        // this with Ctrl+Shift+Z as the redo key.
        for (const Key& key :
             {Key{"Ctrl+R", turned, 1, 0}, Key{"Ctrl+Shift+R", turned, 1, 0},
              Key{"Ctrl+L", start, 1, 0}, Key{"Ctrl+Z", turned, 1, 1}, Key{"Ctrl+Y", start, 1, 0},
              Key{"Ctrl+Z", turned, 1, 1}, Key{"Ctrl+Shift+Z", start, 1, 0}}) {
            QTest::keySequence(window->View(), QKeySequence(QString::fromLatin1(key.keys)));
            QCOMPARE(QSize(workspace.slotPicture.SlotWidth, workspace.slotPicture.SlotHeight),
                     key.size);
            QCOMPARE(workspace.undo.UndoAvailable, key.undo);
            QCOMPARE(workspace.undo.RedoAvailable, key.redo);
        }
        QVERIFY(prompter.shown.empty());
    }

    void overviewKeyAndMenuItemShowAndHideTheOverview() {
        QVERIFY(Focus(window->View()));
        // The key shows the overview and the menu item hides it, so both routes have to lead to
        // the same state and tick.
        QAction* item = window->Action(command::kSlotOverview);
        QVERIFY(item->isCheckable() && !item->isChecked());
        QTest::keySequence(window->View(), QKeySequence(QStringLiteral("Ctrl+T")));
        QVERIFY(window->Overview()->isVisible());
        QVERIFY(item->isChecked());
        item->trigger();
        QVERIFY(!window->Overview()->isVisible());
        QVERIFY(!item->isChecked());
    }

    void droppedFiles() {
        OpenPageWithCamera(2);
        Workspace& workspace = window->GetWorkspace();
        const std::string notes = home->Write("notes.txt", "not a picture");
        // Neither a text file nor a folder is taken; "site" is the folder in which the open page
        // was written.
        QVERIFY(!Drop({notes}));
        QVERIFY(!Drop({home->File("site")}));
        // A file that was taken is handled after the drop returns, so time is allowed for a wrong
        // import to show before its absence is checked.
        QTest::qWait(50);
        QVERIFY(!IsCapture(0));
        QVERIFY(prompter.shown.empty());

        PictureSurface photo;
        photo.Create(64, 48, 0x336699);
        const std::string photoPath = home->File("IMG_0001.JPG");
        QVERIFY(WritePictureFile(photoPath, photo, 90));
        QVERIFY(Drop({photoPath}));
        // The photo goes to the current slot, index 0, and arrives through the event loop, hence
        // the polling.
        QTRY_VERIFY(IsCapture(0));
        QVERIFY(prompter.shown.empty());

        const std::string other = home->Write("site/other.html", "<img src=\"x.jpg\">\n");
        // The answer has to be ready before the drop, since replacing the open page raises
        // question 166 while the drop is being handled.
        prompter.answers = {MessageAnswer::Yes};
        QVERIFY(Drop({other}));
        QTRY_COMPARE(workspace.openPage.SlotCount, 1);
        QCOMPARE(prompter.Ids(), std::vector<int>{166});
        // The picture path in the page is resolved against the page's own folder, site.
        QCOMPARE(workspace.openPage.SlotPaths[0], home->File("site/x.jpg"));
    }

    void recentPagesNewestFirstAndReopened() {
        const std::string older = home->Write("site/older.htm", "<img src=\"a.jpg\">");
        const std::string newer = home->Write("site/newer.htm", "<img src=\"b.jpg\">");
        Workspace& workspace = window->GetWorkspace();
        QVERIFY(workspace.LoadPage(older, true));
        emit FileMenu()->aboutToShow();
        // After one page, only the first entry is in use; the next stays hidden rather than empty.
        QVERIFY(!window->Action(command::kRecentPage1 + 1)->isVisible());
        QVERIFY(workspace.LoadPage(newer, true));
        emit FileMenu()->aboutToShow();
        QAction* first = window->Action(command::kRecentPage1);
        QAction* second = window->Action(command::kRecentPage1 + 1);
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QString::fromStdString(newer));
        // The page loaded first has moved down to the second place, and the digit after & gives
        // its access key.
        QCOMPARE(second->text(), QStringLiteral("&2 ") + QString::fromStdString(older));
        QVERIFY(first->isEnabled() && second->isVisible() && second->isEnabled());
        QVERIFY(!window->Action(command::kRecentPage1 + 2)->isVisible());

        // Triggers the entry of the older page. The check of a.jpg proves that this page, not the
        // newer one, was loaded.
        second->trigger();
        QCOMPARE(workspace.openPage.SlotPaths[0], home->File("site/a.jpg"));
        // Opening it moved it to the top at once.
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QString::fromStdString(older));
    }

    // Z shows the current slot's capture at 100 %, decoded on a worker thread; a
    // double-click comes back to the fitted picture, which grows with the window.
    void theViewShowsTheCaptureAtHundredPercentAndGrows() {
        Workspace& workspace = window->GetWorkspace();
        QVERIFY(workspace.LoadPage(home->Write("site/index.htm", "<img src=\"a.jpg\">\n"), true));
        // The capture's file name depends on the open page and slot, so the page is loaded before
        // the file is written and imported.
        QVERIFY(WritePictureFile(workspace.CaptureFileName(), NeighbourlessPattern(1200, 900), 95));
        QVERIFY(workspace.ImportSlotPicture(workspace.CaptureFileName(), false));
        const QImage capture = DecodedPicture(workspace.CaptureFileName());
        ChildView* view = window->View();
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z);
        QVERIFY(view->Zoom().Zoomed());
        // Only the picture has to be waited for; the view counts as zoomed as soon as the key is
        // handled.
        QTRY_VERIFY(!view->Zoom().Picture().isNull());
        QCOMPARE(view->Zoom().Picture().size(), QSize(1200, 900));
        const QRect area = view->contentsRect();
        // Ten pixels in from the corner, the block on screen must equal the block of the capture
        // that begins at the same distance from the offset.
        QVERIFY(SameBlock(view->grab().toImage(), area.topLeft() + QPoint(10, 10), capture,
                          view->Zoom().Offset() + QPoint(10, 10)));
        // The middle of the slot picture is the middle of the capture.
        const QPoint middle = view->Zoom().Offset() + view->DisplayRect().center() - area.topLeft();
        QVERIFY((middle - QPoint(600, 450)).manhattanLength() <= 6);

        QTest::mouseDClick(view, Qt::LeftButton, {}, area.center());
        QVERIFY(!view->Zoom().Zoomed());
        const QSize before = view->DisplayRect().size();
        window->resize(window->size() + QSize(480, 360));
        // The resize reaches the view through later events, so the new width is polled for.
        QTRY_VERIFY(view->DisplayRect().width() > before.width());
        const QSize grown = view->DisplayRect().size();
        // Checks 4:3 without dividing: 640 × 480 gives 1920 on both sides. A difference of up to 4
        // allows for one pixel of rounding in the height.
        QVERIFY(std::abs(grown.width() * 3 - grown.height() * 4) <= 4);
        QVERIFY(view->contentsRect().contains(view->DisplayRect()));
    }

    void closingShutsDownOnce() {
        window->close();
        // Closing already removes the controller, while the window and its view still exist until
        // cleanup destroys them.
        QVERIFY(window->View()->Controller() == nullptr);
        // The settings are on disk right after closing, so they do not wait for the window to be
        // destroyed.
        QCOMPARE(SettingsFile(home->File("vextrona.ini")).ReadText("PICTURE", "FIX_RATIO", "", 8),
                 std::string("1"));
    }

  private:
    // Opens a page of `count` slots with a camera ready, the dialogs played by fakes.
    void OpenPageWithCamera(int count) {
        std::string page;
        for (int i = 1; i <= count; ++i) page += "<img src=\"s" + std::to_string(i) + ".jpg\">";
        Workspace& workspace = window->GetWorkspace();
        // Set before anything can ask for a dialog. The fakes are a member declared ahead of the
        // window, so they outlive the workspace that points to them.
        workspace.ports.dialogs = &dialogs;
        QVERIFY(workspace.LoadPage(home->Write("site/index.htm", page + "\n"), true));
        auto counting = std::make_unique<CountingCamera>();
        // The plain pointer is taken before ownership moves to the workspace. It lets the tests
        // read the shot count and is valid only as long as the driver stays there.
        camera = counting.get();
        workspace.capture.CameraDriver = std::move(counting);
        workspace.capture.CameraReady = true;
        workspace.UpdateController();
        // The capture command follows CameraReady only when the states are refreshed. Keys open no
        // menu, so without this call Space and F8 would find the command disabled.
        window->RefreshCommandStates();
        // Drops what loading the page may have recorded, so that tests see only their own
        // messages.
        prompter.shown.clear();
    }

    // Gives `control` the keyboard focus in its active window.
    static bool Focus(QWidget* control) {
        // A control id that leads nowhere fails the caller's check instead of crashing here.
        if (control == nullptr) return false;
        // The controller is a window of its own. A widget gets the keyboard focus only in the
        // active window, so the window is activated and waited for first.
        control->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(control->window())) return false;
        control->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([control] { return control->hasFocus(); });
    }

    // Drags the files over the main window and drops them; whether the window took them.
    bool Drop(const std::vector<std::string>& files) {
        QMimeData data;
        QList<QUrl> urls;
        for (const std::string& file : files)
            urls << QUrl::fromLocalFile(QString::fromStdString(file));
        data.setUrls(urls);
        const QPoint at = window->View()->geometry().center();
        QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        // sendEvent delivers at once and returns when the window is done, so the events and the
        // MIME data can live on the stack. The drag must enter before it drops, as in a real one,
        // and both have to be accepted.
        QApplication::sendEvent(window.get(), &enter);
        QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &drop);
        return enter.isAccepted() && drop.isAccepted();
    }

    bool IsCapture(int slot) const {
        // Looks only for the file under the slot's capture name, not at what it contains.
        return IsRegularFile(window->GetWorkspace().CaptureFileNameFor(slot));
    }

    // The menus are found by position, in the order of kExpectedMenu: files first, editing second.
    QMenu* FileMenu() const { return window->menuBar()->actions().at(0)->menu(); }
    QMenu* EditMenu() const { return window->menuBar()->actions().at(1)->menu(); }

    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    FakeDialogs dialogs;
    // Not owned: it points to the driver held by the window's workspace and is null until
    // OpenPageWithCamera runs.
    CountingCamera* camera = nullptr;
    // Declared last so that it is destroyed first, before the fakes and the folder it uses.
    std::unique_ptr<MainWindow> window;
};

}  // namespace

int RunMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
