/*
 * Opens the real RetouchDialog and TrimmingDialog on a one-slot workspace and works them with
 * mouse and keyboard events. Opening a dialog starts an edit session in workspace->edits, which
 * the tests read to see what an input did, and which is null again once the dialog is cancelled.
 * Some tests write a different capture file before the dialog is built, because the dialog takes
 * its view from that file. The prompter is shared by the test functions, so a test that causes
 * messages affects later id checks unless it clears them.
 */
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSlider>
#include <QSpinBox>
#include <QTest>
#include <algorithm>
#include <memory>

#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_prompter.h"
#include "support/one_slot_workspace.h"
#include "support/temp_folder.h"
#include "ui/picture_blocks.h"
#include "ui/retouch_dialog.h"
#include "ui/trimming_dialog.h"
#include "ui/ui_tests.h"
#include "workspace/workspace.h"

namespace {

// The real editing dialogs on a workspace with one slot and a capture file for it.
class EditDialogsTest : public QObject {
    Q_OBJECT

  private slots:
    void init() {
        home = std::make_unique<ProgramHome>();
        workspace = OneSlotWorkspace(prompter, site);
        // Stops here when the workspace could not be prepared, before the pointer is used.
        QVERIFY(workspace != nullptr);
        workspace->slotPicture.SlotWidth = 480;
        workspace->slotPicture.SlotHeight = 360;
    }

    void cleanup() {
        workspace.reset();
        home.reset();
    }

    void sliderDragPreviewsAndCancelRestores() {
        // Copied before the dialog opens, because the preview writes into Display itself and the
        // copy is what cancelling must bring back.
        const PictureSurface shown = workspace->display.Display;
        RetouchDialog dialog(*workspace, QPoint(), nullptr);
        dialog.show();
        QSlider* slider = dialog.Slider(control::kBrightnessSlider);
        QCOMPARE(slider->minimum(), -50);
        QCOMPARE(slider->pageStep(), 20);
        slider->setFocus();
        // One page step from the neutral 0 gives 20, the value expected in the session, the slider
        // and the number field.
        QTest::keyClick(slider, Qt::Key_PageUp);
        // Lets pending events run, so that a preview put off to the event loop is drawn before the
        // pixels are compared.
        QTest::qWait(0);
        QCOMPARE(workspace->edits.Retouch->brightness, 20);
        QVERIFY(workspace->display.Display.pixels != shown.pixels);
        // The numbers beside the sliders show the values, and a typed one takes effect.
        QCOMPARE(dialog.Number(control::kBrightnessSlider)->value(), 20);
        QSpinBox* contrast = dialog.Number(control::kContrastSlider);
        contrast->setFocus();
        // The 0 is selected so that the typed text replaces it instead of being added to it.
        contrast->selectAll();
        QTest::keyClicks(contrast, "-35");
        QCOMPARE(workspace->edits.Retouch->contrast, -35);
        QCOMPARE(dialog.Slider(control::kContrastSlider)->value(), -35);
        // No number beyond the sliders' range.
        QTest::keyClicks(contrast, "7");
        // The 7 would turn -35 into -357, which is out of range, so the spin box refuses the key
        // and the value stays.
        QCOMPARE(workspace->edits.Retouch->contrast, -35);
        // The button is found by its label. If none matched, the values would stay at 20 and -35
        // and the checks below would fail.
        for (const auto& button : dialog.findChildren<QPushButton*>()) {
            if (button->text() == QStringLiteral("リセット")) button->click();
        }
        QCOMPARE(contrast->value(), 0);
        QCOMPARE(dialog.Number(control::kBrightnessSlider)->value(), 0);
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(workspace->edits.Retouch, nullptr);
        QVERIFY(workspace->display.Display.pixels == shown.pixels);
    }

    void mouseDragsTheFrameAndArrowKeysNudgeIt() {
        TrimmingDialog dialog(*workspace, QPoint(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QCOMPARE(dialog.size(), QSize(678, 524));
        // Equal minimum and maximum sizes mean the user cannot resize the dialog.
        QCOMPARE(dialog.minimumSize(), dialog.maximumSize());
        // Refers into the session object, so it must not be used after the session ends with the
        // confirmed Escape below.
        TrimSession& trim = *workspace->edits.Trimming;
        const QPoint inside(32 + 300, 68 + 200);
        QTest::mouseMove(&dialog, inside);
        // The zone under the pointer is set by a plain move, before a button is pressed.
        QCOMPARE(trim.hoverZone, trim_zone::kInside);
        QTest::mousePress(&dialog, Qt::LeftButton, {}, inside);
        QTest::mouseMove(&dialog, inside + QPoint(-10, 0));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, inside + QPoint(-10, 0));
        // The drag ends with the left edge at 28, and the single Right key further down adds one
        // more, giving 29.
        QCOMPARE(trim.frame.Left(), 28);
        QCOMPARE(trim.lastZone, trim_zone::kInside);

        // The width field has the focus, yet the arrow key moves the frame, not the caret.
        auto* width = qobject_cast<QLineEdit*>(dialog.Controls().Control(control::kWidth));
        width->setFocus();
        width->setCursorPosition(0);
        QTest::keyClick(width, Qt::Key_Right);
        QCOMPARE(width->cursorPosition(), 0);
        QCOMPARE(trim.frame.Left(), 29);

        // Swapping exchanges the slot's 480 × 360, so the width becomes 360.
        QTest::mouseClick(dialog.Controls().Control(control::kSwap), Qt::LeftButton);
        QCOMPARE(workspace->slotPicture.SlotWidth, 360);
        // The frame was changed: Escape asks first, and No keeps the dialog.
        prompter.answers = {MessageAnswer::No};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(prompter.Ids(), std::vector<int>{262});
        QVERIFY(workspace->edits.Trimming != nullptr);
        prompter.answers = {MessageAnswer::Yes};
        QTest::keyClick(&dialog, Qt::Key_Escape);
        QCOMPARE(workspace->edits.Trimming, nullptr);
        // init does not empty the prompter, so the message left by the second Escape is removed
        // here; a later test expects message 137 alone.
        prompter.shown.clear();
    }

    // A portrait capture gives the narrowest dialog; the buttons at its right must still show.
    void thePortraitDialogHoldsAllItsControls() {
        PictureSurface portrait;
        portrait.Create(200, 300, 0x336699);
        // The file has to be replaced before the dialog is built, since viewHeight is already
        // checked right after construction.
        QVERIFY(WritePictureFile(workspace->CaptureFileName(), portrait, 90));
        TrimmingDialog dialog(*workspace, QPoint(), nullptr);
        QCOMPARE(workspace->edits.Trimming->viewHeight, 610);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        for (const QWidget* control : dialog.findChildren<QWidget*>()) {
            QVERIFY2(dialog.rect().contains(control->geometry()),
                     control->metaObject()->className());
        }
        const auto buttons = dialog.findChildren<QPushButton*>();
        // The loop above would also pass if the button were missing, so its presence is checked
        // separately.
        QVERIFY(std::any_of(buttons.begin(), buttons.end(), [](const QPushButton* button) {
            return button->text() == QStringLiteral("キャンセル");
        }));
    }

    // Both dialogs open beside the main window's client area; near the screen's corner they
    // move back onto the screen.
    void dialogsNearTheScreenCornerStayOnIt() {
        const QRect area = QGuiApplication::primaryScreen()->availableGeometry();
        // Only 100 pixels remain to the right and below this point, far less than the trimming
        // dialog's 678 × 524, so it can fit only by moving back.
        const QPoint corner = area.bottomRight() - QPoint(100, 100);
        {
            TrimmingDialog dialog(*workspace, corner, nullptr);
            QVERIFY(area.contains(QRect(dialog.pos(), dialog.size())));
            // Ends the trimming session before the retouch dialog opens on the same workspace.
            dialog.reject();
        }
        RetouchDialog dialog(*workspace, corner, nullptr);
        QVERIFY(area.contains(QRect(dialog.pos(), dialog.size())));
        dialog.reject();
    }

    // Z shows the capture decoded at full size, pixel for pixel; a double-click goes back
    // and comes again at the pointer; dragging pans.
    void theHundredPercentViewShowsTheCapturesOwnPixels() {
        QVERIFY(
            WritePictureFile(workspace->CaptureFileName(), NeighbourlessPattern(1500, 1000), 95));
        // The reference is decoded from the saved file rather than taken from the pattern, so any
        // loss from saving is the same on both sides of the comparison.
        const QImage capture = DecodedPicture(workspace->CaptureFileName());
        TrimmingDialog dialog(*workspace, QPoint(), nullptr);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QRect area = dialog.ViewArea();
        QTest::keyClick(&dialog, Qt::Key_Z);
        QVERIFY(dialog.Zoom().Zoomed());
        // Zoomed is true at once, but the decoded picture arrives later, so this waits for it.
        QTRY_VERIFY(!dialog.Zoom().Picture().isNull());
        QCOMPARE(dialog.Zoom().Picture().size(), QSize(1500, 1000));
        QVERIFY(SameBlock(dialog.grab().toImage(), area.topLeft() + QPoint(20, 20), capture,
                          dialog.Zoom().Offset() + QPoint(20, 20)));
        // The middle of the view shows the middle of the capture.
        const QPoint middle = dialog.Zoom().Offset() + area.center() - area.topLeft();
        QVERIFY2((middle - QPoint(750, 500)).manhattanLength() <= 5,
                 qPrintable(QStringLiteral("%1,%2").arg(middle.x()).arg(middle.y())));

        const QPoint from = area.center();
        const QPoint before = dialog.Zoom().Offset();
        QTest::mousePress(&dialog, Qt::LeftButton, {}, from);
        QTest::mouseMove(&dialog, from + QPoint(40, 30));
        QTest::mouseRelease(&dialog, Qt::LeftButton, {}, from + QPoint(40, 30));
        // The picture follows the pointer: dragging by (40, 30) lowers the offset by the same
        // amount, so pixels further up and left come into view.
        QCOMPARE(dialog.Zoom().Offset(), before - QPoint(40, 30));
        QVERIFY(SameBlock(dialog.grab().toImage(), area.topLeft() + QPoint(100, 60), capture,
                          dialog.Zoom().Offset() + QPoint(100, 60)));

        QTest::mouseDClick(&dialog, Qt::LeftButton, {}, from);
        QVERIFY(!dialog.Zoom().Zoomed());
        // At the pointer: a quarter across and down the view is a quarter of the capture.
        const QPoint pointer = area.topLeft() + QPoint(area.width() / 4, area.height() / 4);
        QTest::mouseDClick(&dialog, Qt::LeftButton, {}, pointer);
        QVERIFY(dialog.Zoom().Zoomed());
        // The capture pixel under the pointer, expected near a quarter of 1500 × 1000, which is
        // (375, 250). The small tolerance allows for rounding between the fitted and full-size
        // views.
        const QPoint under = dialog.Zoom().Offset() + pointer - area.topLeft();
        QVERIFY((under - QPoint(375, 250)).manhattanLength() <= 4);
        QVERIFY(SameBlock(dialog.grab().toImage(), pointer, capture, under));
        dialog.reject();
    }

    void unreadableCaptureClosesTheDialog() {
        workspace->openPage.CurrentSlot = 0;
        // With this stamp the capture's file name leads to no readable picture.
        workspace->capture.SessionStamp = "none";
        TrimmingDialog dialog(*workspace, QPoint(), nullptr);
        QCOMPARE(prompter.Ids(), std::vector<int>{137});
        // The constructor has already reported message 137, so exec must return by itself; no
        // input is sent that could close the dialog.
        QCOMPARE(dialog.exec(), int(QDialog::Rejected));
        QVERIFY(!workspace->controller.ControlsUpdating);
    }

  private:
    std::unique_ptr<ProgramHome> home;
    // Declared before workspace, like the prompter, so both outlive the workspace that was set up
    // with them.
    TempFolder site;
    FakePrompter prompter;
    std::unique_ptr<Workspace> workspace;
};

}  // namespace

int RunEditDialogsTests(int argc, char** argv) {
    EditDialogsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "edit_dialogs_test.moc"
