/*
 * Opens pages in a real main window and checks that the slot overview shows their slots, marks,
 * thumbnails and current row. The tests write pictures and a page into a temporary home folder,
 * load the page through the window's workspace and toggle the overview by command. Changes then go
 * both ways: a click in the list moves the workspace's current slot, and changes in the workspace
 * reach the list. The list catches up while events are processed, so its state is mostly awaited
 * with the QTRY macros, and pixels are read after the thumbnails report ready.
 */
#include "ui/slot_overview.h"

#include <QListWidget>
#include <QSettings>
#include <QTest>
#include <cstdlib>
#include <memory>
#include <string>

#include "app/child_view.h"
#include "app/main_window.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/controller_dialog.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// The lowest byte is red, as in 0x00BBGGRR, so kYellow is red 255 and green 255 without blue. QRgb
// has its channels the other way round, which is why Near takes them apart one by one.
constexpr uint32_t kRed = 0x0000FF;
constexpr uint32_t kGreen = 0x00FF00;
constexpr uint32_t kBlue = 0xFF0000;
constexpr uint32_t kYellow = 0x00FFFF;

// Whether the colour is within a JPEG's slack of `colour` (0x00BBGGRR).
bool Near(QRgb pixel, uint32_t colour) {
    // Each channel may be off by up to 23. For kYellow, which splits into 255, 255 and 0, a pixel
    // of 250, 240, 10 passes, while a red of 231 is 24 away and fails.
    return std::abs(qRed(pixel) - static_cast<int>(colour & 0xFF)) < 24 &&
           std::abs(qGreen(pixel) - static_cast<int>((colour >> 8) & 0xFF)) < 24 &&
           std::abs(qBlue(pixel) - static_cast<int>((colour >> 16) & 0xFF)) < 24;
}

// Uses the whole main window because the overview is opened by its commands and follows its
// workspace.
class SlotOverviewTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        home->Write("vextrona.ini", "[CAPTURE]\nCAPTURE_TYPE=0\n[WEB]\nUPDATE_BROWSER=-1\n");
        window = std::make_unique<MainWindow>(QString(), &prompter);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        // The workspace's View is awaited because it need not be set yet when the window is first
        // exposed. If a check in init fails, QTest skips the test function.
        QTRY_VERIFY(window->GetWorkspace().View != nullptr);
    }

    void cleanup() {
        window.reset();
        home.reset();
    }

    void everySlotWithItsMarksAndTheCurrentOneSelected() {
        Workspace& workspace = window->GetWorkspace();
        // Slot 1 keeps the page's own picture, slot 2 is shot, slot 3 rotated, slot 4 gets
        // the program's placeholder.
        Picture("site/s1.jpg", 64, 48, kRed);
        Picture("site/s2.jpg", 64, 48, kGreen);
        Picture("site/s3.jpg", 64, 48, kBlue);
        // s4.jpg is named in the page but never written, which is what gives slot 4 the
        // placeholder.
        QVERIFY(workspace.LoadPage(
            home->Write("site/index.htm",
                        "<img src=s1.jpg><img src=s2.jpg><img src=s3.jpg><img src=s4.jpg>\n"),
            true));
        // Slots count from 0 here, so 1 is the slot listed as "2". The capture is as green as
        // s2.jpg, so the colour cannot tell them apart; the mark and the frame have to.
        QVERIFY(WritePictureFile(workspace.CaptureFileNameFor(1), Solid(64, 48, kGreen), 90));
        // Rotating works on the current slot, so the third one must be made current first. It is
        // also the row expected to be selected at the end.
        workspace.GoToSlot(2);
        window->RunCommand(command::kRotate);
        window->RunCommand(command::kSlotOverview);
        QListWidget* list = window->Overview()->List();
        QVERIFY(window->Overview()->isVisible());
        QTRY_COMPARE(list->count(), 4);
        // Waiting for the count has to come first, since AllReady is also true for a list that is
        // still empty.
        QTRY_VERIFY(AllReady(*list));

        QCOMPARE(Texts(*list), (QStringList{"1 仮", "2 撮影", "3 仮 編集", "4 仮"}));
        QCOMPARE(list->item(1)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("画像 2: 撮影済み"));
        QCOMPARE(list->item(2)->data(Qt::AccessibleTextRole).toString(),
                 QStringLiteral("画像 3: 仮画像、編集済み"));
        QVERIFY(Near(Middle(*list, 0), kRed));
        QVERIFY(Near(Middle(*list, 1), kGreen));
        QVERIFY(Near(Middle(*list, 2), kBlue));
        // The frame tells a shot slot from the others.
        QVERIFY(Corner(*list, 1) != Corner(*list, 0));
        // Slots 1 and 4 hold different pictures but neither is shot, so equal corners show that
        // this pixel belongs to the frame and not to the picture.
        QCOMPARE(Corner(*list, 0), Corner(*list, 3));
        QCOMPARE(list->currentRow(), 2);
    }

    void aClickMovesTheCurrentSlotAndTheOverviewFollowsTheWorkspace() {
        Workspace& workspace = window->GetWorkspace();
        OpenPage(5);
        window->RunCommand(command::kSlotOverview);
        QListWidget* list = window->Overview()->List();
        QTRY_COMPARE(list->count(), 5);
        QTRY_VERIFY(AllReady(*list));
        QCOMPARE(list->currentRow(), 0);

        // Items are drawn in the viewport and visualItemRect uses its coordinates, so the click
        // goes there and not to the list itself. Row 3 becomes CurrentSlot 3, which the controller
        // shows as "4".
        QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                          list->visualItemRect(list->item(3)).center());
        QCOMPARE(workspace.openPage.CurrentSlot, 3);
        QCOMPARE(window->View()->Controller()->Controls().Text(control::kSlotNumber),
                 std::string("4"));

        // One step back from slot 3 gives row 2. From here on the workspace changes first and the
        // list is waited for.
        window->RunCommand(command::kPreviousSlot);
        QTRY_COMPARE(list->currentRow(), 2);

        // A photograph opened into the slot: its thumbnail and its mark follow.
        QVERIFY(workspace.OpenPicture(Picture("photo.jpg", 80, 60, kYellow)));
        QTRY_COMPARE(list->item(2)->text(), QStringLiteral("3 撮影"));
        // Ready alone could still refer to the thumbnail from before the photograph was opened, so
        // the new colour is awaited together with it.
        QTRY_VERIFY(AllReady(*list) && Near(Middle(*list, 2), kYellow));

        // Another page replaces the slots.
        OpenPage(2);
        QTRY_COMPARE(list->count(), 2);
        QCOMPARE(Texts(*list), (QStringList{"1 仮", "2 仮"}));
    }

    // The same command shows the overview, hides it and shows it again. The slot change and the
    // rotation happen while it is hidden, so both must be there after the third run.
    void aHiddenOverviewCatchesUpWhenShown() {
        Workspace& workspace = window->GetWorkspace();
        OpenPage(3);
        window->RunCommand(command::kSlotOverview);
        QListWidget* list = window->Overview()->List();
        QTRY_COMPARE(list->count(), 3);
        window->RunCommand(command::kSlotOverview);
        QVERIFY(!window->Overview()->isVisible());
        workspace.GoToSlot(2);
        window->RunCommand(command::kRotate);
        window->RunCommand(command::kSlotOverview);
        QTRY_COMPARE(list->currentRow(), 2);
        QTRY_COMPARE(list->item(2)->text(), QStringLiteral("3 仮 編集"));
    }

    // Two image tags naming one file make a single slot, so the list must have one row and not
    // two.
    void aPictureShownTwiceIsOneSlotWithItsThumbnail() {
        Picture("site/same.jpg", 64, 48, kBlue);
        QVERIFY(window->GetWorkspace().LoadPage(
            home->Write("site/twice.htm", "<img src=same.jpg>\n<img src=same.jpg>\n"), true));
        window->RunCommand(command::kSlotOverview);
        QListWidget* list = window->Overview()->List();
        QTRY_COMPARE(list->count(), 1);
        QTRY_VERIFY(AllReady(*list));
        QVERIFY(Near(Middle(*list, 0), kBlue));
    }

    void aLargePageGetsEveryThumbnail() {
        OpenPage(120);
        window->RunCommand(command::kSlotOverview);
        QListWidget* list = window->Overview()->List();
        QTRY_COMPARE(list->count(), 120);
        // Drawing 120 thumbnails may take longer than the five seconds that QTRY_VERIFY waits by
        // default, hence the 30000 milliseconds.
        QTRY_VERIFY_WITH_TIMEOUT(AllReady(*list), 30000);
        QVERIFY(!list->item(119)->icon().isNull());
    }

  private:
    static PictureSurface Solid(int width, int height, uint32_t colour) {
        PictureSurface picture;
        picture.Create(width, height, colour);
        return picture;
    }

    std::string Picture(const char* name, int width, int height, uint32_t colour) {
        // Writing an empty file first yields the full path, and the picture then replaces its
        // content. An empty result means that the picture could not be written.
        const std::string path = home->Write(name, "");
        if (!WritePictureFile(path, Solid(width, height, colour), 90)) return {};
        return path;
    }

    // A page of `count` slots whose pictures are the program's placeholders.
    void OpenPage(int count) {
        std::string page;
        // The numbers keep the names different, because a repeated picture would share a slot and
        // the count check below would fail.
        for (int i = 1; i <= count; ++i) page += "<img src=p" + std::to_string(i) + ".jpg>\n";
        QVERIFY(window->GetWorkspace().LoadPage(home->Write("site/page.htm", page), true));
        QCOMPARE(window->GetWorkspace().openPage.SlotCount, count);
    }

    // True for an empty list, so callers wait for the expected row count before they ask.
    static bool AllReady(const QListWidget& list) {
        for (int row = 0; row < list.count(); ++row) {
            if (!list.item(row)->data(SlotOverview::kThumbnailReadyRole).toBool()) return false;
        }
        return true;
    }

    static QStringList Texts(const QListWidget& list) {
        QStringList texts;
        for (int row = 0; row < list.count(); ++row) texts << list.item(row)->text();
        return texts;
    }

    static QImage Icon(const QListWidget& list, int row) {
        // Drawn at the list's own icon size, so that the pixels examined are those of the
        // thumbnail as it is listed.
        return list.item(row)->icon().pixmap(list.iconSize()).toImage();
    }
    // The centre lies within the picture, whereas Corner reads the outermost pixel, where the
    // frame is.
    static QRgb Middle(const QListWidget& list, int row) {
        const QImage icon = Icon(list, row);
        return icon.pixel(icon.width() / 2, icon.height() / 2);
    }
    static QRgb Corner(const QListWidget& list, int row) { return Icon(list, row).pixel(0, 0); }

    // The window is declared last and so destroyed first, before the prompter it was given a
    // pointer to.
    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    std::unique_ptr<MainWindow> window;
};

}  // namespace

int RunSlotOverviewTests(int argc, char** argv) {
    SlotOverviewTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "slot_overview_test.moc"
