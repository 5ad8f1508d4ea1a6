/*
 * Checks what LiveViewPane shows with and without a running live view. No camera is used: the
 * second test sets the Live state and frame in the workspace, calls Refresh and reads the labels
 * and the grabbed pixels.
 */
#include "ui/live_view_pane.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <memory>

#include "camera/live_view.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "ui/ui_tests.h"

namespace {

class LiveViewPaneTest : public QObject {
    Q_OBJECT
  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        workspace = std::make_unique<Workspace>(Ports{.prompter = &prompter});
        pane = std::make_unique<LiveViewPane>(*workspace, nullptr);
    }
    void cleanup() {
        pane.reset();
        workspace.reset();
        home.reset();
    }

    void withoutACameraTheButtonSaysSoAndStaysAtStart() {
        QCOMPARE(pane->Button()->text(), QStringLiteral("開始"));
        QTest::mouseClick(pane->Button(), Qt::LeftButton);
        QCOMPARE(pane->Button()->text(), QStringLiteral("開始"));
        // The count is checked first because the next line takes the second label by index.
        QVERIFY(pane->findChildren<QLabel*>().size() == 2);
        QCOMPARE(pane->findChildren<QLabel*>()[1]->text(),
                 QStringLiteral("ライブビューのあるカメラが接続されていません"));
        QVERIFY(prompter.shown.empty());
    }

    void theFrameShowsWithTheSlotsCropFrameAndTheSlotBesideIt() {
        // Slot index 1 is shown as slot 2, and 300 × 300 is reduced to the ratio 1:1.
        workspace->openPage.SlotCount = 2;
        workspace->openPage.CurrentSlot = 1;
        workspace->slotPicture.SlotWidth = 300;
        workspace->slotPicture.SlotHeight = 300;
        workspace->capture.Live.Running = true;
        workspace->capture.Live.Frame.Create(kLiveViewWidth, kLiveViewHeight, 0x808080);
        pane->Refresh();
        QCOMPARE(pane->SlotText()->text(), QStringLiteral("スロット 2\n300 × 300 (1:1)"));
        QCOMPARE(pane->Button()->text(), QStringLiteral("停止"));
        // The minimum size fixes the layout, so that the frame begins at the point used below.
        pane->resize(pane->minimumSize());
        const QImage shown = pane->grab().toImage();
        // The square slot is cut from the middle of the 4:3 frame: its sides are shaded.
        const QPoint origin(8, 8);
        QCOMPARE(QColor(shown.pixel(origin + QPoint(kLiveViewWidth / 2, kLiveViewHeight / 2))),
                 QColor(0x80, 0x80, 0x80));
        // Outside the crop the grey is halved: 0x80 becomes 0x40.
        QCOMPARE(QColor(shown.pixel(origin + QPoint(10, kLiveViewHeight / 2))),
                 QColor(0x40, 0x40, 0x40));
        // A centred square in a 4:3 picture leaves an eighth of the width on either side. The
        // yellow frame line is expected at x = 60, so this number depends on kLiveViewWidth.
        QCOMPARE(QColor(shown.pixel(origin + QPoint(60, kLiveViewHeight / 2))),
                 QColor(255, 230, 0));
    }

  private:
    std::unique_ptr<ProgramHome> home;
    FakePrompter prompter;
    std::unique_ptr<Workspace> workspace;
    std::unique_ptr<LiveViewPane> pane;
};

}  // namespace

int RunLiveViewPaneTests(int argc, char** argv) {
    LiveViewPaneTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "live_view_pane_test.moc"
