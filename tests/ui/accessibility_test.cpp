// Every control a screen reader reaches has a name and a description, the Tab key walks the
// controls in the order of the layout, and every menu command has a keyboard path.
#include <QAbstractButton>
#include <QAbstractSlider>
#include <QAccessible>
#include <QAction>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QToolBar>
#include <memory>

#include "app/child_view.h"
#include "app/main_window.h"
#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/one_slot_workspace.h"
#include "support/temp_folder.h"
#include "ui/about_dialog.h"
#include "ui/controller_dialog.h"
#include "ui/new_page_dialog.h"
#include "ui/retouch_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/slot_overview.h"
#include "ui/trimming_dialog.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// The controls a user can reach or press, as a screen reader meets them.
QList<QWidget*> Controls(QWidget& window) {
    QList<QWidget*> controls;
    for (QWidget* child : window.findChildren<QWidget*>()) {
        // The tool bar's overflow button is Qt's own and hidden while the bar has room.
        if (!child->isVisibleTo(&window)) continue;
        // Buttons, line edits and sliders count even when they take no focus, since they can still
        // be pressed or read out; other widgets count only if they accept focus in some way.
        if (qobject_cast<QAbstractButton*>(child) != nullptr ||
            qobject_cast<QLineEdit*>(child) != nullptr ||
            qobject_cast<QAbstractSlider*>(child) != nullptr ||
            child->focusPolicy() != Qt::NoFocus) {
            controls.append(child);
        }
    }
    return controls;
}

// Lists the controls that lack a name or a description, with their class and both texts. The
// result is empty when nothing is missing, so a test can check it and print it as the failure
// message.
QString Unnamed(QWidget& window) {
    QString missing;
    for (QWidget* control : Controls(window)) {
        // Asked of the accessibility interface and not of the widget's properties, so that a name
        // Qt derives, such as a button's own text, counts too.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(control);
        const QString name =
            accessible != nullptr ? accessible->text(QAccessible::Name) : QString();
        const QString description =
            accessible != nullptr ? accessible->text(QAccessible::Description) : QString();
        if (name.trimmed().isEmpty() || description.trimmed().isEmpty()) {
            missing += QStringLiteral("%1 '%2' '%3'; ")
                           .arg(QString::fromLatin1(control->metaObject()->className()), name,
                                description);
        }
    }
    return missing;
}

// The focus chain from `first`, as far as it stays in `window`, by the controls' names.
QStringList TabOrder(QWidget& window, QWidget* first) {
    QStringList names;
    QWidget* control = first;
    // The chain is a ring that leads back to `first`, which must not be null. The limit of 100
    // names ends a walk that does not meet `first` again.
    do {
        // The chain also holds widgets that Tab passes over, such as labels, hidden controls and
        // the window itself.
        if (control->focusPolicy() & Qt::TabFocus && control->isVisibleTo(&window) &&
            control != &window) {
            names.append(control->accessibleName());
        }
        control = control->nextInFocusChain();
    } while (control != first && names.size() < 100);
    return names;
}

// Home and workspace are made anew for each test, while the prompter and the site folder are
// shared by all of them.
class AccessibilityTest : public QObject {
    Q_OBJECT

  private slots:
    // The home comes first, because it sets the program's home for whatever is made after it.
    void init() {
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        workspace = OneSlotWorkspace(prompter, site);
        QVERIFY(workspace != nullptr);
    }

    // The workspace ends while its home folder still exists.
    void cleanup() {
        workspace.reset();
        home.reset();
    }

    // The dialogs need not be shown: isVisibleTo() tells whether a child would be seen if its
    // window were.
    void everyControlIsNamedAndDescribed() {
        ControllerDialog controller(
            *workspace, [] {}, QPoint(), nullptr);
        SettingsDialog settings(*workspace, nullptr);
        NewPageDialog newPage(*workspace, nullptr);
        AboutDialog about(nullptr);
        for (QWidget* window :
             {static_cast<QWidget*>(&controller), static_cast<QWidget*>(&settings),
              static_cast<QWidget*>(&newPage), static_cast<QWidget*>(&about)}) {
            // A window without controls would also have none unnamed, so the list is first checked
            // not to be empty.
            QVERIFY2(!Controls(*window).isEmpty(), qPrintable(window->windowTitle()));
            QVERIFY2(Unnamed(*window).isEmpty(),
                     qPrintable(window->windowTitle() + QStringLiteral(": ") + Unnamed(*window)));
        }
        {
            // This dialog and the next have a block each, so that the retouch is cancelled and its
            // dialog destroyed before trimming begins on the same workspace.
            RetouchDialog retouch(*workspace, QPoint(), nullptr);
            QVERIFY2(Unnamed(retouch).isEmpty(), qPrintable(Unnamed(retouch)));
            workspace->CancelRetouch();
        }
        {
            TrimmingDialog trimming(*workspace, QPoint(), nullptr);
            QVERIFY2(Unnamed(trimming).isEmpty(), qPrintable(Unnamed(trimming)));
            workspace->FinishTrimming(false);
        }
    }

    void mainWindowControlsAndMenus() {
        // The main window has a workspace of its own, so the one from init() is given up first and
        // the two do not share the home folder.
        workspace.reset();
        MainWindow window(QString(), &prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Polled while events are handled, since the view need not be there as soon as the window
        // is exposed; the checks below use it.
        QTRY_VERIFY(window.GetWorkspace().View != nullptr);
        QVERIFY2(Unnamed(window).isEmpty(), qPrintable(Unnamed(window)));
        QVERIFY2(Unnamed(*window.View()->Controller()).isEmpty(),
                 qPrintable(Unnamed(*window.View()->Controller())));
        // Run before the first use of Overview(), whose result is dereferenced unchecked.
        window.RunCommand(command::kSlotOverview);
        QVERIFY(!Controls(*window.Overview()).isEmpty());
        QVERIFY2(Unnamed(*window.Overview()).isEmpty(), qPrintable(Unnamed(*window.Overview())));
        // Every menu opens with Alt and a letter, every item in it with a letter or a shortcut.
        for (QAction* menuAction : window.menuBar()->actions()) {
            // In a Qt menu text the ampersand stands before the letter that works with Alt.
            QVERIFY2(menuAction->text().contains(QLatin1Char('&')), qPrintable(menuAction->text()));
            // Each entry of the bar must have a menu, as menu() is null for a plain action.
            for (QAction* item : menuAction->menu()->actions()) {
                // The empty recent-page list shows a disabled line that is no command.
                if (item->isSeparator() || item->text().isEmpty() ||
                    item->text() == QStringLiteral("最近使ったファイル")) {
                    continue;
                }
                QVERIFY2(item->text().contains(QLatin1Char('&')) || !item->shortcut().isEmpty(),
                         qPrintable(item->text()));
            }
        }
    }

    // The expected lists hold accessible names, so renaming a control fails this test just as
    // moving one does.
    void tabFollowsTheLayout() {
        ControllerDialog controller(
            *workspace, [] {}, QPoint(), nullptr);
        // Controls() lists disabled controls too, so this reaches those the dialog had turned off.
        for (QWidget* control : Controls(controller)) control->setEnabled(true);
        // The walk starts at the first line edit and goes round the ring, so the last name, 前の画像,
        // is the stop directly before that field.
        QCOMPARE(TabOrder(controller, controller.findChild<QLineEdit*>()),
                 (QStringList{"画像番号", "次の画像", "撮影", "縦横比固定", "連続撮影", "幅",
                              "幅の増減", "高さ", "高さの増減", "このサイズを保持", "前の画像"}));
        TrimmingDialog trimming(*workspace, QPoint(), nullptr);
        for (QWidget* control : Controls(trimming)) control->setEnabled(true);
        // The start is found by its accessible name; if no control bears it, the order stays empty
        // and the comparison fails.
        QStringList order;
        for (QWidget* control : Controls(trimming)) {
            if (control->accessibleName() == QStringLiteral("縦横比固定")) {
                order = TabOrder(trimming, control);
            }
        }
        QCOMPARE(order, (QStringList{"縦横比固定", "幅", "幅の増減", "縦横の入れ替え", "高さ",
                                     "高さの増減", "角度補正", "等倍表示", "OK", "キャンセル"}));
        workspace->FinishTrimming(false);
    }

  private:
    // The workspace is made from the prompter and the site folder; being declared last, it is
    // destroyed before them.
    FakePrompter prompter;
    std::unique_ptr<ProgramHome> home;
    TempFolder site;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace

// Needs a running QApplication, since the tests make widgets. The result is 0 when all tests
// passed.
int RunAccessibilityTests(int argc, char** argv) {
    AccessibilityTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "accessibility_test.moc"
