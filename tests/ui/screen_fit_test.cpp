/*
 * Shows the program's windows on the current screen and checks that their frames lie inside its
 * available area, that the artwork has real detail at double size and that status texts have room.
 * The same tests serve both supported screens, so most limits are worked out from the screen's
 * area and scale, and initTestCase refuses any other screen first. The dialogs run on a one-slot
 * workspace that init makes for each test, while the main window tests build a MainWindow and
 * reach the workspace through it.
 */
#include <QAction>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStatusBar>
#include <QTest>
#include <memory>

#include "app/child_view.h"
#include "app/main_window.h"
#include "picture/picture_file.h"
#include "res/artwork.h"
#include "support/fake_prompter.h"
#include "support/one_slot_workspace.h"
#include "support/temp_folder.h"
#include "ui/about_dialog.h"
#include "ui/bitmap_button.h"
#include "ui/controller_dialog.h"
#include "ui/dialog_units.h"
#include "ui/new_page_dialog.h"
#include "ui/retouch_dialog.h"
#include "ui/screen_tests.h"
#include "ui/settings_dialog.h"
#include "ui/trimming_dialog.h"
#include "workspace/workspace.h"

namespace {

const char* const kButtons[] = {"PREVIOUS", "NEXT", "CAPTURE", "ANGLE", "SWAP"};
constexpr int kToolBarPictures = 10;
constexpr int kStraightLinesPicture = 2;

// The area is in logical pixels, as window geometry is, and leaves out space reserved by the
// desktop. At scale 2 a screen of 1920 x 1080 device pixels offers at most 960 x 540 here.
QRect Area() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// Whether a picture of device pixel ratio 2 was drawn at that size rather than enlarged from
// one of ratio 1, which would be made of 2 by 2 blocks of one colour.
bool DrawnAtDoubleSize(const QImage& image) {
    // Steps by two from the origin, because enlarging puts each block's corner on even
    // coordinates. A single block with two colours is proof enough, and a last odd row or column
    // is left out.
    for (int y = 0; y + 1 < image.height(); y += 2) {
        for (int x = 0; x + 1 < image.width(); x += 2) {
            const QRgb corner = image.pixel(x, y);
            if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
                image.pixel(x + 1, y + 1) != corner) {
                return true;
            }
        }
    }
    // A null image or one of a single colour also ends here, so a picture that failed to load does
    // not pass as drawn.
    return false;
}

// Every window of the program, shown on the screen the test run gives: 1024 x 700 at scale 1
// or 1920 x 1080 at scale 2.
class ScreenFitTest : public QObject {
    Q_OBJECT

  private slots:
    // geometry is in logical pixels, hence the multiplication: 960 x 540 at scale 2 is 1920 x
    // 1080. When this function fails, Qt Test runs none of the class's tests.
    void initTestCase() {
        const QScreen* screen = QGuiApplication::primaryScreen();
        const qreal scale = screen->devicePixelRatio();
        const QSize pixels = screen->geometry().size() * scale;
        QVERIFY2((pixels == QSize(1024, 700) && scale == 1) ||
                     (pixels == QSize(1920, 1080) && scale == 2),
                 "the test run gives a screen the windows must fit");
    }

    void init() {
        home = std::make_unique<ProgramHome>();
        // Written before the workspace or any main window is made, so that the settings are in
        // place for whatever reads them. If the check below fails, Qt Test does not run the test
        // function.
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        workspace = OneSlotWorkspace(prompter, site);
        QVERIFY(workspace != nullptr);
    }

    void cleanup() {
        workspace.reset();
        home.reset();
    }

    void theMainWindowAndTheControllerFit() {
        MainWindow window(QString(), &prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The view appears only once events have been handled, so this polls for it; the next line
        // goes through that view to the controller.
        QTRY_VERIFY(window.GetWorkspace().View != nullptr);
        const ControllerDialog* controller = window.View()->Controller();
        QVERIFY(controller->isVisible());
        // frameGeometry includes the title bar and borders, so the whole window has to fit and not
        // just its contents.
        QVERIFY(Area().contains(window.frameGeometry()));
        QVERIFY(Area().contains(controller->frameGeometry()));
    }

    void theDialogsFit() {
        const QPoint origin = Area().topLeft();
        AboutDialog about(nullptr);
        SettingsDialog settings(*workspace, nullptr);
        NewPageDialog newPage(*workspace, nullptr);
        RetouchDialog retouch(*workspace, origin, nullptr);
        // The casts give the list one element type. Each dialog is hidden again before the next is
        // shown, and a failure names the class of the dialog that did not fit.
        for (QDialog* dialog : {static_cast<QDialog*>(&about), static_cast<QDialog*>(&settings),
                                static_cast<QDialog*>(&newPage), static_cast<QDialog*>(&retouch)}) {
            dialog->show();
            QVERIFY(QTest::qWaitForWindowExposed(dialog));
            QVERIFY2(Area().contains(dialog->frameGeometry()), dialog->metaObject()->className());
            dialog->hide();
        }
        // Hiding does not go through reject, so the retouch dialog is ended as cancelled here,
        // while its workspace still exists.
        retouch.reject();
    }

    // The view is 610 pixels on its long side where that fits, and smaller, in the capture's
    // shape, where it does not.
    void theTrimmingDialogFitsEveryCapture_data() {
        // The rows differ in which screen edge limits the view. A landscape 3000 x 2000 becomes
        // about 610 x 407, while a portrait 2000 x 3000 would need 610 in height and meets the
        // screen's height first.
        QTest::addColumn<QSize>("capture");
        QTest::addColumn<QSize>("slot");
        QTest::newRow("landscape") << QSize(3000, 2000) << QSize(480, 360);
        QTest::newRow("portrait") << QSize(2000, 3000) << QSize(480, 360);
        QTest::newRow("square") << QSize(2000, 2000) << QSize(480, 360);
        QTest::newRow("portrait, square slot") << QSize(2000, 3000) << QSize(400, 400);
        QTest::newRow("panorama") << QSize(6000, 1000) << QSize(600, 100);
    }

    // The capture file and the slot size have to be in place before the dialog is made, since it
    // is handed only the workspace. The shape is compared by cross products, which avoids a
    // division: a view one pixel too wide shifts the difference by the capture's height, so the
    // tolerance of twice the longer side leaves room for about two pixels of rounding.
    void theTrimmingDialogFitsEveryCapture() {
        QFETCH(QSize, capture);
        QFETCH(QSize, slot);
        PictureSurface picture;
        picture.Create(capture.width(), capture.height(), 0x336699);
        QVERIFY(WritePictureFile(workspace->CaptureFileName(), picture, 90));
        workspace->slotPicture.SlotWidth = slot.width();
        workspace->slotPicture.SlotHeight = slot.height();
        // The program's dialog has the main window, framed already, as its owner.
        QWidget owner;
        owner.show();
        QVERIFY(QTest::qWaitForWindowExposed(&owner));
        TrimmingDialog dialog(*workspace, Area().topLeft(), &owner);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QVERIFY(Area().contains(dialog.frameGeometry()));
        const TrimSession& trim = *workspace->edits.Trimming;
        // rect starts at 0, 0 inside the frame, the same coordinates in which the view's origin is
        // given.
        QVERIFY(dialog.rect().contains(QRect(QPoint(kTrimViewOrigin.x, kTrimViewOrigin.y),
                                             QSize(trim.viewWidth, trim.viewHeight))));
        // The capture's shape, to the pixels the divisions leave.
        QVERIFY(std::abs(trim.viewWidth * capture.height() - trim.viewHeight * capture.width()) <=
                2 * std::max(capture.width(), capture.height()));
        // As large as the screen lets it be, up to 610.
        const int longSide = std::max(trim.viewWidth, trim.viewHeight);
        QVERIFY(longSide <= kTrimViewLongSide);
        // A view below 610 must use up the screen in one direction, with 118 pixels beside its
        // height or 68 beside its width. With 700 pixels of height available, a portrait view
        // stops at 700 - 118 = 582, since 610 + 118 = 728 would not fit.
        QVERIFY(longSide == kTrimViewLongSide || trim.viewHeight + 118 == Area().height() ||
                trim.viewWidth + 68 == Area().width());
        dialog.reject();
    }

    void theArtworkIsDrawnAtDoubleSize() {
        for (const char* name : kButtons) {
            for (const char* variant : {"U", "D", "X"}) {
                // The picture's name is the button's name with the variant's letter added, such as
                // NEXTU.
                const QString face = QString::fromLatin1(name) + QString::fromLatin1(variant);
                const QPixmap picture = Artwork(face, 2);
                // size counts device pixels, so a 32 x 32 button has 64 x 64 at ratio 2. The ratio
                // is checked too, because without it the picture would be laid out at twice its
                // intended size.
                QCOMPARE(picture.size(), QSize(64, 64));
                QCOMPARE(picture.devicePixelRatio(), 2.0);
                QVERIFY2(DrawnAtDoubleSize(picture.toImage()), qPrintable(face));
            }
        }
        for (int index = 0; index < kToolBarPictures; ++index) {
            // The icon is asked for 16 x 15 logical pixels at ratio 2, which must give 32 x 30
            // device pixels.
            const QPixmap picture = ToolBarIcon(index).pixmap(QSize(16, 15), 2.0);
            QCOMPARE(picture.size(), QSize(32, 30));
            // The trimming picture is made of straight lines only, the same either way.
            if (index == kStraightLinesPicture) continue;
            QVERIFY2(DrawnAtDoubleSize(picture.toImage()), qPrintable(QString::number(index)));
        }
        const QPixmap icon = ProgramIcon().pixmap(QSize(32, 32), 2.0);
        QCOMPARE(icon.size(), QSize(64, 64));
        QVERIFY(DrawnAtDoubleSize(icon.toImage()));
    }

    // On this screen, a button shows as many device pixels as the screen has for it.
    void theButtonsFollowTheScreensScale() {
        QWidget window;
        // The window owns the button and deletes it at the end of the test.
        auto* button = new BitmapButton(QStringLiteral("CAPTURE"), &window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(button->size(), QSize(32, 32));
        const qreal scale = window.devicePixelRatioF();
        const QImage shown = button->grab().toImage();
        QCOMPARE(shown.size(), QSize(32, 32) * scale);
        // At scale 1 there is no enlargement to rule out, so only the size is checked there.
        if (scale == 2) QVERIFY(DrawnAtDoubleSize(shown));
    }

    void theStatusBarTextsAreNotCut() {
        MainWindow window(QString(), &prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStatusBar* bar = window.statusBar();
        // The status bar shows a message from its left margin to its first indicator.
        int room = bar->width();
        // Children that start in the right half count as indicators, and the leftmost of them ends
        // the room. In a bar 600 wide with indicators at 420 and 500, the room is 420 - 8 = 412.
        // Without any, it is the full width less 8.
        for (const QWidget* child : bar->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->x() > bar->width() / 2) {
                room = std::min(room, child->x());
            }
        }
        room -= 8;
        QStringList texts{QStringLiteral("レディ")};
        // Qt shows an action's status tip in the bar while the pointer is on its menu entry or
        // button, so each tip has to fit as well as the idle text.
        for (const QAction* action : window.findChildren<QAction*>()) {
            if (!action->statusTip().isEmpty()) texts << action->statusTip();
        }
        const QFontMetrics metrics(bar->font());
        for (const QString& text : texts) {
            QVERIFY2(metrics.horizontalAdvance(text) <= room, qPrintable(text));
        }
    }

    // A message wider than the bar, such as a folder's whole path, takes more lines.
    void aLongStatusMessageWrapsInsteadOfBeingCut() {
        MainWindow window(QString(), &prompter);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QStatusBar* bar = window.statusBar();
        // Measured before the message is shown, as the height the bar must come back to at the
        // end.
        const int oneLine = bar->height();
        bar->showMessage(
            QStringLiteral("フォルダー[/home/photographer/Pictures/tethering/incoming/2026-12-18/"
                           "studio-b/product-shots]に写真が届くのを待っています"));
        // The bar gets its new height when layout events are handled, so the check is repeated
        // until it holds or times out.
        QTRY_VERIFY(bar->height() >= 2 * bar->fontMetrics().height());
        // The taller bar must not push the window beyond the height the screen has.
        QVERIFY(window.frameGeometry().height() <= Area().height());
        bar->clearMessage();
        QTRY_COMPARE(bar->height(), oneLine);
    }

  private:
    std::unique_ptr<ProgramHome> home;
    // Unlike the home folder and the workspace, this folder and the prompter last for the whole
    // class and are shared by its tests. Declared before the workspace, they also outlive it.
    TempFolder site;
    FakePrompter prompter;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace

// Needs a QApplication on the screen to be tested. The result is 0 when all tests pass, otherwise
// the number of failures.
int RunScreenFitTests(int argc, char** argv) {
    ScreenFitTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "screen_fit_test.moc"
