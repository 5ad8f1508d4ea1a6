/*
 * Checks where the program puts its windows on the screen, what it remembers of their places, and
 * how the focus returns after a browser starts. Two kinds of test stand side by side: some show a
 * real main window and need a screen, others hand fixed rectangles to the placing functions and
 * compare the numbers. Before each test the remembered places are wiped and a new program home
 * with its settings file is written, so a window made by ShownWindow starts as at a first start.
 * Within a test, closing one window and making another plays the part of two runs of the program.
 */
#include <QGuiApplication>
#include <QScreen>
#include <QSettings>
#include <QTest>
#include <memory>
#include <optional>

#include "app/child_view.h"
#include "app/focus_keeper.h"
#include "app/main_window.h"
#include "platform/user_settings.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/controller_dialog.h"
#include "ui/screen_tests.h"
#include "ui/window_layout.h"
#include "workspace/workspace.h"

namespace {

// The part of the primary screen that panels leave free. The tests add their offsets to its top
// left corner, which need not be (0, 0).
QRect Area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Qt Test calls the private slots one by one, with init before and cleanup after each of them. A
// slot whose name ends in _data fills the table for the slot of the same name.
class WindowPlacesTest : public QObject {
    Q_OBJECT

  private slots:
    // Places stored by an earlier test would otherwise decide where the next window opens.
    void init() {
        UserSettings().remove(QStringLiteral("Window Places"));
        home = std::make_unique<ProgramHome>();
        // Must be written before a window is made, since the workspace reads it as it starts.
        // UPDATE_BROWSER=-1 is the value for pages not shown in a browser, so the window tests
        // start none.
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
    }

    // The windows are locals of the test functions, so they are gone before their home is removed.
    void cleanup() { home.reset(); }

    void atTheFirstStartTheWindowsLieSideBySide() {
        auto window = ShownWindow();
        QVERIFY(window);
        // Frame rectangles include the title bar and borders, so the windows may not even overlap
        // there.
        const QRect main = window->frameGeometry();
        const QRect controller = window->View()->Controller()->frameGeometry();
        QVERIFY(Area().contains(main));
        QVERIFY(Area().contains(controller));
        QVERIFY(!main.intersects(controller));
        // Worked out from the two places just found. It has a value only when enough room is left
        // beside the windows.
        const std::optional<QRect> browser = BrowserFrame(Area(), main, controller);
        QVERIFY(browser.has_value());
        QVERIFY(Area().contains(*browser));
        QVERIFY(!browser->intersects(main));
        QVERIFY(!browser->intersects(controller));
    }

    void theUsersPlacesAreRememberedForTheNextWindow() {
        QPoint mainPlace;
        QSize mainSize;
        QPoint controllerPlace;
        {
            auto first = ShownWindow();
            QVERIFY(first);
            // Makes the size differ from that of a first start; otherwise a size that was not
            // remembered would go unnoticed.
            first->resize(first->size() + QSize(30, 20));
            first->move(Area().topLeft() + QPoint(40, 30));
            ControllerDialog* controller = first->View()->Controller();
            controller->move(Area().topLeft() + QPoint(300, 200));
            // The window system may carry out a move later than the call, so the test waits for
            // both positions before it notes them.
            QTRY_COMPARE(controller->pos(), Area().topLeft() + QPoint(300, 200));
            QTRY_COMPARE(first->pos(), Area().topLeft() + QPoint(40, 30));
            mainPlace = first->pos();
            mainSize = first->size();
            controllerPlace = controller->pos();
            // The close is what stores the places. It has to come before the block ends, as
            // destroying the window alone stores nothing.
            first->close();
        }
        auto second = ShownWindow();
        QVERIFY(second);
        QCOMPARE(second->pos(), mainPlace);
        QCOMPARE(second->size(), mainSize);
        QCOMPARE(second->View()->Controller()->pos(), controllerPlace);
    }

    // A window that is only destroyed, as when the session ends without a close, leaves the
    // remembered places as they were.
    void aWindowNeverClosedRemembersNothing() {
        {
            auto first = ShownWindow();
            QVERIFY(first);
            first->move(Area().topLeft() + QPoint(40, 30));
        }
        // The missing key shows that neither the move nor the destructor wrote the place.
        QVERIFY(!UserSettings().contains(QStringLiteral("Window Places/MainWindow")));
    }

    // The browser gets the wider strip beside the main window, less the part the controller
    // covers. In the first row the strip runs from x 498 to 1024, 526 wide, and the controller
    // ends at 310, so the full height of 700 stays. In the second the controller covers the top
    // 150 of 540, which leaves 390.
    void theBrowserTakesTheFreeStripBesideTheWindows_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QRect>("main");
        QTest::addColumn<QRect>("controller");
        QTest::addColumn<QRect>("browser");
        // 1024 x 700 at scale 1: the controller below the main window.
        QTest::newRow("controller below") << QRect(0, 0, 1024, 700) << QRect(0, 0, 498, 465)
                                          << QRect(0, 465, 310, 150) << QRect(498, 0, 526, 700);
        // 1920 x 1080 at scale 2: the controller to the right, at the top.
        QTest::newRow("controller to the right")
            << QRect(0, 0, 960, 540) << QRect(0, 0, 498, 465) << QRect(498, 0, 310, 150)
            << QRect(498, 150, 462, 390);
        // Left of the main window 1200 are free, right of it 1920 - 1698 = 222, so the left strip
        // wins.
        QTest::newRow("more room on the left")
            << QRect(0, 0, 1920, 1080) << QRect(1200, 100, 498, 465) << QRect(1200, 565, 310, 150)
            << QRect(0, 0, 1200, 1080);
        // The controller cuts the strip into 800 above it and 1080 - 950 = 130 below it; the
        // taller part is taken.
        QTest::newRow("controller low in the strip")
            << QRect(0, 0, 1920, 1080) << QRect(0, 0, 498, 465) << QRect(900, 800, 310, 150)
            << QRect(498, 0, 1422, 800);
        // Only 100 on the left and 800 - 598 = 202 on the right: too narrow, written here as a
        // null rectangle.
        QTest::newRow("no room") << QRect(0, 0, 800, 600) << QRect(100, 0, 498, 465)
                                 << QRect(0, 465, 310, 130) << QRect();
    }

    void theBrowserTakesTheFreeStripBesideTheWindows() {
        QFETCH(QRect, area);
        QFETCH(QRect, main);
        QFETCH(QRect, controller);
        QFETCH(QRect, browser);
        QCOMPARE(BrowserFrame(area, main, controller).value_or(QRect()), browser);
    }

    // Below needs 465 + 150 = 615 of height: 700 has it, 540 does not. Beside needs 498 + 310 =
    // 808 of width: 960 has it. With 700 neither fits, and the controller is pushed back to 700 -
    // 310 = 390, over the main window, to stay on the screen.
    void theControllerGoesBelowTheMainWindowOrBesideIt_data() {
        QTest::addColumn<QRect>("area");
        QTest::addColumn<QPoint>("controller");
        QTest::newRow("1024 x 700") << QRect(0, 0, 1024, 700) << QPoint(0, 465);
        QTest::newRow("960 x 540") << QRect(0, 0, 960, 540) << QPoint(498, 0);
        QTest::newRow("a panel at the top") << QRect(0, 30, 1024, 700) << QPoint(0, 495);
        QTest::newRow("too narrow for both") << QRect(0, 0, 700, 540) << QPoint(390, 0);
    }

    void theControllerGoesBelowTheMainWindowOrBesideIt() {
        QFETCH(QRect, area);
        QFETCH(QPoint, controller);
        // The main window goes to the corner of the area, so a panel of 30 at the top moves the
        // controller to 30 + 465 = 495.
        const QRect main(FirstMainWindowPlace(area), QSize(498, 465));
        QCOMPARE(FirstControllerPlace(area, main, QSize(310, 150)), controller);
    }

    // The browser's new window takes the focus from the program: the window that had it gets
    // it back, once.
    void theFocusComesBackAfterTheBrowserStarts() {
        QWidget program;
        QWidget other;
        program.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        program.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &program);
        FocusKeeper keeper;
        keeper.BrowserStarted(&program);
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        // Both windows belong to this process, so the application stays active when they swap the
        // focus. The signal is sent by hand in place of the one a foreign window would cause.
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QTRY_COMPARE(QApplication::activeWindow(), &program);

        // The same steps again without a new BrowserStarted: the keeper has used up its one
        // return.
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        // Lets pending events run, so that a wrong return of the focus would show before the
        // comparison.
        QTest::qWait(0);
        QCOMPARE(QApplication::activeWindow(), &other);
    }

    void noFocusIsTakenWithoutABrowserStart() {
        QWidget program;
        QWidget other;
        program.show();
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        FocusKeeper keeper;
        other.activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), &other);
        emit qApp->applicationStateChanged(Qt::ApplicationInactive);
        QTest::qWait(0);
        QCOMPARE(QApplication::activeWindow(), &other);
    }

  private:
    // Waits first for the window to be exposed and then for the workspace to have its view,
    // handling events meanwhile so that the start can finish. Callers check for null before they
    // use the window.
    std::unique_ptr<MainWindow> ShownWindow() {
        auto window = std::make_unique<MainWindow>(QString(), &prompter);
        window->show();
        // Null when it did not come up and start.
        if (!QTest::qWaitForWindowExposed(window.get()) ||
            !QTest::qWaitFor([&] { return window->GetWorkspace().View != nullptr; })) {
            return nullptr;
        }
        return window;
    }

    std::unique_ptr<ProgramHome> home;
    // One prompter serves all tests of the class; init does not reset it.
    FakePrompter prompter;
};

}  // namespace

// The result is the number of failed tests, so a caller can add it to others.
int RunWindowPlacesTests(int argc, char** argv) {
    WindowPlacesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "window_places_test.moc"
