#include "app/main_window.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSettings>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/child_view.h"
#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/controller_dialog.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// "-" stands for a separator.
const QStringList kExpectedMenu[] = {
    {"ファイル(&F)", "新規作成\tCtrl+N(&N)...", "開く(&O)...", "-", "最近使ったファイル", "-",
     "設定(&P)...", "-", "アプリケーションの終了(&X)"},
    {"編集(&E)", "トリミング(&T)...", "画質調整(&R)...", "画像回転(&A)", "元に戻す(&U)", "-",
     "撮影(&C)"},
    {"表示(&V)", "画像コントローラ(&C)", "-", "ツール バー(&T)", "ステータス バー(&S)"},
    {"ヘルプ(&H)", "バージョン情報(&A)...", "ヘルプ(&H)", "チュートリアル(&T)..."},
};

class MainWindowTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        prompter.shown.clear();
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        QSettings(QSettings::NativeFormat, QSettings::UserScope,
                  "アプリケーション ウィザードで生成されたローカル アプリケーション", "Vextrona")
            .remove("Recent File List");
        window = std::make_unique<MainWindow>(QString(), &prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_VERIFY(window->GetWorkspace().View != nullptr);
    }

    void cleanup() {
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
        window.reset();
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
        QCOMPARE(prompter.Ids(), std::vector<int>{130});
        QCOMPARE(window->GetWorkspace().PageOpen, 0);
        QCOMPARE(window->GetWorkspace().SlotCount, 0);
    }

    void commandsAtStart_data() {
        QTest::addColumn<int>("id");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("trimming") << command::kTrimming << false;
        QTest::newRow("retouch") << command::kRetouch << false;
        QTest::newRow("rotate") << command::kRotate << false;
        QTest::newRow("undo") << command::kUndo << false;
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
        workspace.PageOpen = 1;
        workspace.UndoAvailable = 1;
        emit EditMenu()->aboutToShow();
        QVERIFY(window->Action(command::kRetouch)->isEnabled());
        QVERIFY(window->Action(command::kRotate)->isEnabled());
        QVERIFY(window->Action(command::kUndo)->isEnabled());
        QVERIFY(!window->Action(command::kCapture)->isEnabled());
        workspace.UndoAvailable = 0;
        emit EditMenu()->aboutToShow();
        QVERIFY(!window->Action(command::kUndo)->isEnabled());
    }

    void controllerItemHidesAndShowsTheController() {
        QAction* item = window->Action(command::kController);
        QWidget* controller = window->View()->Controller();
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
        QVERIFY(window->isVisible());
        QVERIFY(controller->isVisible());
        // A controller the user has hidden stays hidden.
        window->Action(command::kController)->trigger();
        controller->setWindowFlag(Qt::WindowStaysOnTopHint, false);
        window->View()->MakeTopmost();
        QVERIFY(!controller->isVisible());
    }

    void barsCanBeHidden() {
        for (int id : {command::kToolBar, command::kStatusBar}) {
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
        window->View()->ShowStatusMessage(196, {"/tmp"});
        QCOMPARE(window->statusBar()->currentMessage(),
                 QStringLiteral("フォルダー[/tmp]に写真が届くのを待っています"));
    }

    void menuTexts() {
        const QList<QAction*> popups = window->menuBar()->actions();
        QCOMPARE(popups.size(), std::size(kExpectedMenu));
        for (qsizetype i = 0; i < popups.size(); ++i) {
            QStringList texts{popups[i]->text()};
            for (const QAction* item : popups[i]->menu()->actions()) {
                if (!item->isVisible()) continue;
                texts << (item->isSeparator() ? QStringLiteral("-") : item->text());
            }
            QCOMPARE(texts, kExpectedMenu[i]);
        }
    }

    void toolBarButtons() {
        QStringList tips;
        for (const QAction* button : window->ToolBar()->actions()) {
            tips << (button->isSeparator() ? QStringLiteral("-")
                                           : button->toolTip() + "|" + button->statusTip());
        }
        const QStringList expected{"新規ファイル|新規にファイルを作成",
                                   "開く|HTMLファイルまたは画像ファイルを開く",
                                   "-",
                                   "トリミング|撮影した画像をトリミングし直す",
                                   "画質調整|画像の明るさとコントラストを調整する",
                                   "画像回転|画像を90°回転する",
                                   "元に戻す|直前に行った動作を元に戻す",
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
        QVERIFY(prompter.shown.empty());
        QVERIFY(window->isVisible());
    }

    void recentPagesNewestFirstAndReopened() {
        const std::string older = home->Write("site/older.htm", "<img src=\"a.jpg\">");
        const std::string newer = home->Write("site/newer.htm", "<img src=\"b.jpg\">");
        Workspace& workspace = window->GetWorkspace();
        QVERIFY(workspace.LoadPage(older, true));
        emit FileMenu()->aboutToShow();
        QVERIFY(!window->Action(command::kRecentPage1 + 1)->isVisible());
        QVERIFY(workspace.LoadPage(newer, true));
        emit FileMenu()->aboutToShow();
        QAction* first = window->Action(command::kRecentPage1);
        QAction* second = window->Action(command::kRecentPage1 + 1);
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QString::fromStdString(newer));
        QCOMPARE(second->text(), QStringLiteral("&2 ") + QString::fromStdString(older));
        QVERIFY(first->isEnabled() && second->isVisible() && second->isEnabled());
        QVERIFY(!window->Action(command::kRecentPage1 + 2)->isVisible());

        second->trigger();
        QCOMPARE(workspace.SlotPaths[0], home->File("site/a.jpg"));
        // Opening it moved it to the top at once.
        QCOMPARE(first->text(), QStringLiteral("&1 ") + QString::fromStdString(older));
    }

    void closingShutsDownOnce() {
        window->close();
        QVERIFY(window->View()->Controller() == nullptr);
        QCOMPARE(SettingsFile(home->File("vextrona.ini")).ReadText("PICTURE", "FIX_RATIO", "", 8),
                 std::string("1"));
    }

  private:
    QMenu* FileMenu() const { return window->menuBar()->actions().at(0)->menu(); }
    QMenu* EditMenu() const { return window->menuBar()->actions().at(1)->menu(); }

    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

int RunMainWindowTests(int argc, char** argv) {
    MainWindowTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "main_window_test.moc"
