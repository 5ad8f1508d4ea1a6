/*
 * Drives the trimming dialog through a test window and checks what it shows, how the frame moves
 * and what is cut into the slot. StartTrimming reads the capture file and the slot's size and
 * creates the session in ws.edits.Trimming; pointer, arrow keys, size fields and straightening
 * then change that session's frame, guide and angle. FinishTrimming(true) cuts the framed part
 * into the current slot as a step that can be undone, FinishTrimming(false) gives the slot its old
 * size back, and both clear the session. Frame and guide are in view pixels, which are scaled to
 * the capture for the cut.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>

#include "edit/canvas.h"
#include "edit/edit_fixture.h"
#include "edit/rotate.h"
#include "picture/photograph_scale.h"
#include "support/camera_photos.h"
#include "support/photo_formats.h"

namespace {

namespace fs = std::filesystem;
namespace zone = trim_zone;

class TrimmingTest : public EditFixture {
  protected:
    // Opens the dialog on a capture of the given size with the slot at the given size.
    void Start(int captureWidth, int captureHeight, int slotWidth, int slotHeight) {
        // Capture and size have to be in place first, since StartTrimming works the view out from
        // the one and the frame from both.
        WriteCapture(captureWidth, captureHeight);
        SetControllerSize(slotWidth, slotHeight);
        ws.StartTrimming(trim);
        ASSERT_NE(ws.edits.Trimming, nullptr);
    }
    void SetControllerSize(int width, int height) {
        ws.controller.ControlsUpdating = true;
        view.controller.SetText(control::kWidth, std::to_string(width));
        view.controller.SetText(control::kHeight, std::to_string(height));
        ws.controller.ControlsUpdating = false;
        ws.slotPicture.SlotWidth = width;
        ws.slotPicture.SlotHeight = height;
    }
    // Valid between StartTrimming and the end of the dialog; afterwards the pointer is null.
    TrimSession& Session() { return *ws.edits.Trimming; }
    std::tuple<int, int, int, int> Edges() {
        const TrimFrame& f = Session().frame;
        return {f.Left(), f.Top(), f.Right(), f.Bottom()};
    }
    // The pointer at view point (x, y).
    void Pointer(int x, int y, int event) {
        // Tests give points in the view; the workspace expects them in the window, hence the added
        // origin.
        ws.TrackTrimPointer(x + kTrimViewOrigin.x, y + kTrimViewOrigin.y, event);
    }
    void Drag(PicturePoint from, PicturePoint to) {
        // The move comes before the press because the zone under the pointer decides what is
        // dragged: a corner, the whole frame, a guide end or nothing.
        Pointer(from.x, from.y, pointer_event::kMove);
        Pointer(from.x, from.y, pointer_event::kPress);
        Pointer(to.x, to.y, pointer_event::kMove);
        Pointer(to.x, to.y, pointer_event::kRelease);
    }
};

TEST_F(TrimmingTest, SetUpPlacesViewFrameGuideAndWindow) {
    struct Case {
        int cw, ch, sw, sh;
        int viewWidth, viewHeight;
        std::tuple<int, int, int, int> frame;
        std::pair<int, int> window;
        std::pair<int, int> slot;
    };
    // The view is 610 on its longer side: 300 by 200 gives 200 * 610 / 300 = 406. A 4:3 box in it
    // is 406 * 48 / 36 = 541 wide, leaving (610 - 541) / 2 = 34 each side, and a margin of 4 makes
    // left 38 and right 572. The window is 68 wider and 118 higher than the view. A slot lying the
    // other way than the capture has its sides exchanged; a square capture leaves them.
    for (const Case& c :
         {Case{300, 200, 48, 36, 610, 406, {38, 4, 572, 402}, {678, 524}, {48, 36}},
          Case{300, 200, 36, 48, 610, 406, {38, 4, 572, 402}, {678, 524}, {48, 36}},
          Case{200, 300, 48, 36, 406, 610, {4, 38, 402, 572}, {474, 728}, {36, 48}},
          Case{200, 200, 48, 36, 610, 610, {4, 80, 606, 530}, {678, 728}, {48, 36}}}) {
        SCOPED_TRACE(std::to_string(c.cw) + "x" + std::to_string(c.ch));
        Start(c.cw, c.ch, c.sw, c.sh);
        EXPECT_EQ(std::tie(Session().viewWidth, Session().viewHeight),
                  std::tie(c.viewWidth, c.viewHeight));
        EXPECT_EQ(Edges(), c.frame);
        EXPECT_EQ(trim.size, c.window);
        EXPECT_EQ(std::make_pair(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight), c.slot);
        EXPECT_EQ(trim.Text(control::kWidth), std::to_string(c.slot.first));
        EXPECT_FALSE(trim.Enabled(control::kAngle));
        EXPECT_FALSE(ws.controller.ControlsUpdating);
        ws.FinishTrimming(false);
        // Cancel gives back the size the controller shows.
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::tie(c.sw, c.sh));
        EXPECT_EQ(ws.edits.Trimming, nullptr);
    }
    Start(300, 200, 48, 36);
    // The guide starts level at half the height, its ends at a quarter and three quarters of the
    // width: 610 / 4 = 152, 610 * 3 / 4 = 457, 406 / 2 = 203.
    EXPECT_EQ(Session().guide[0].x, 152);
    EXPECT_EQ(Session().guide[0].y, 203);
    EXPECT_EQ(Session().guide[1].x, 457);
    EXPECT_EQ(Session().guide[1].y, 203);
    EXPECT_EQ(trim.Text(control::kRatioText), "(480:360)");
}

TEST_F(TrimmingTest, FieldsSpinButtonsAndSwap) {
    Start(300, 200, 480, 360);
    // Each new text updates the other field at once, rounded down: 6 * 360 / 480 = 4.5 shows as 4.
    trim.SetText(control::kWidth, "6");
    EXPECT_EQ(trim.Text(control::kHeight), "4");
    trim.SetText(control::kWidth, "64");
    EXPECT_EQ(trim.Text(control::kHeight), "48");
    trim.SetText(control::kWidth, "640");
    EXPECT_EQ(trim.Text(control::kHeight), "480");
    trim.SetText(control::kHeight, "300");
    EXPECT_EQ(trim.Text(control::kWidth), "400");

    struct Spin {
        std::string value;
        int change;
        std::string result;
    };
    // A change of -1 counts up and 1 counts down, so 475 becomes 480 or 460. Values under the
    // smallest size end at 10 in either direction.
    for (const Spin& s : {Spin{"475", -1, "480"}, Spin{"475", 1, "460"}, Spin{"12", 1, "10"},
                          Spin{"5", 1, "10"}, Spin{"-30", -1, "10"}}) {
        trim.SetText(control::kWidth, s.value);
        ws.StepTrimSize(control::kWidth, s.change);
        EXPECT_EQ(trim.Text(control::kWidth), s.result) << s.value;
    }

    trim.SetText(control::kWidth, "480");
    Session().frame.Set(38, 4, 572, 402);
    ws.SwapTrimSize();
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(360, 480));
    // Left, top and bottom stay and the width follows the new ratio: 398 * 360 / 480 = 298, so
    // right is 38 + 298 = 336.
    EXPECT_EQ(Edges(), std::make_tuple(38, 4, 336, 402));
    ws.FinishTrimming(false);
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(480, 360));
}

TEST_F(TrimmingTest, FixedRatioWithADefaultHeightOfZeroOrOne) {
    struct Case {
        int defaultWidth, defaultHeight;
        const char* height;
        // The width the dialog then shows; with no ratio to keep, the one typed before.
        const char* width;
    };
    // The ratio comes from the default size, not from the 480 by 360 slot: with 480:1 a height of
    // 2 gives 960, with 4:1 a height of 150 gives 600. A default height of zero gives no ratio to
    // divide by, so the width stays 480.
    for (const Case& c : {Case{480, 1, "2", "960"}, Case{4, 1, "150", "600"},
                          Case{480, 0, "150", "480"}, Case{480, 0, "1", "480"}}) {
        SCOPED_TRACE(std::to_string(c.defaultWidth) + ":" + std::to_string(c.defaultHeight) +
                     ", height " + c.height);
        ws.pictureSettings.DefaultWidth = c.defaultWidth;
        ws.pictureSettings.DefaultHeight = c.defaultHeight;
        ws.controller.FixRatio = 1;
        Start(300, 200, 480, 360);
        trim.SetText(control::kHeight, c.height);
        EXPECT_EQ(trim.Text(control::kWidth), c.width);
        EXPECT_EQ(ws.slotPicture.SlotWidth, std::stoi(c.width));
        EXPECT_EQ(ws.slotPicture.SlotHeight, std::stoi(c.height));
        // The frame has the slot's ratio, up to the truncation of its height.
        const auto [left, top, right, bottom] = Edges();
        EXPECT_EQ(std::tie(left, top, right), std::make_tuple(38, 4, 572));
        EXPECT_EQ(bottom - top,
                  (right - left) * ws.slotPicture.SlotHeight / ws.slotPicture.SlotWidth);
        EXPECT_FALSE(ws.controller.ControlsUpdating);
        ws.FinishTrimming(false);
    }
}

TEST_F(TrimmingTest, WithoutFixedRatioANewWidthRescalesTheFrame) {
    ws.controller.FixRatio = 0;
    view.controller.SetChecked(control::kFixRatio, false);
    Start(300, 200, 480, 360);
    trim.SetText(control::kWidth, "240");
    // The slot's height stays 360, so the frame keeps its height of 398 and becomes 398 * 240 /
    // 360 = 265 wide.
    EXPECT_EQ(Edges(), std::make_tuple(38, 4, 38 + 398 * 240 / 360, 402));
    trim.SetText(control::kWidth, "0");
    // A width of zero gives no usable ratio, so the frame stays as it was.
    EXPECT_EQ(Edges(), std::make_tuple(38, 4, 38 + 398 * 240 / 360, 402));
}

TEST_F(TrimmingTest, TurnedCaptureIsShownAndCutUpright) {
    // Stored on its side, as a camera held upright writes it, in each photograph's format.
    constexpr uint32_t kColours[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0xFFFFFF};
    const PictureSurface upright = Quadrants(300, 200, kColours);
    // Orientation 6 asks for a quarter turn clockwise for display, so the stored picture is 200
    // wide and 300 high.
    const PictureSurface stored = StoredAs(upright, 6);
    const std::string jpegCapture = ws.CaptureFileName();
    const std::string stem = jpegCapture.substr(0, jpegCapture.size() - 4);
    const struct {
        const char* extension;
        std::string bytes;
    } cases[] = {
        {".JPG", CameraJpeg(stored, {OrientationExif(6), "", false})},
        {".TIF", TiffPhoto(stored, {6, "", false})},
        {".HEIC", HeicPhoto(stored, {6, "", false})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        // The capture's name depends on which file exists, so the files of the other formats must
        // be gone before the next one is written.
        std::filesystem::remove(jpegCapture);
        std::ofstream(stem + c.extension, std::ios::binary) << c.bytes;
        ASSERT_EQ(ws.CaptureFileName(), stem + c.extension);
        SetControllerSize(48, 36);
        ws.StartTrimming(trim);
        ASSERT_NE(ws.edits.Trimming, nullptr);
        EXPECT_EQ(std::tie(ws.slotPicture.TrimSourceWidth, ws.slotPicture.TrimSourceHeight),
                  std::make_tuple(300, 200));
        EXPECT_EQ(std::tie(Session().viewWidth, Session().viewHeight), std::make_tuple(610, 406));
        // Taken as stored, the capture would be higher than wide and the slot's sides would be
        // exchanged to 36 by 48.
        EXPECT_EQ(std::make_pair(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::make_pair(48, 36));
        const PictureSurface& source = Session().source;
        ASSERT_EQ(std::tie(source.width, source.height), std::make_tuple(300, 200));
        // Red top left, green top right, blue bottom left, white bottom right.
        const auto colourAt = [&](int x, int y) {
            // Thresholds at half intensity and points ten pixels from the corners leave room for
            // lossy compression and soft edges between the quarters.
            const uint8_t* p = source.RowFromTop(y) + x * 3;
            return std::make_tuple(p[2] > 128, p[1] > 128, p[0] > 128);
        };
        EXPECT_EQ(colourAt(10, 10), std::make_tuple(true, false, false));
        EXPECT_EQ(colourAt(290, 10), std::make_tuple(false, true, false));
        EXPECT_EQ(colourAt(10, 190), std::make_tuple(false, false, true));
        EXPECT_EQ(colourAt(290, 190), std::make_tuple(true, true, true));
        ws.FinishTrimming(false);
        std::ifstream kept(stem + c.extension, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes)
            << "the capture keeps the camera's bytes";
        std::filesystem::remove(stem + c.extension);
    }
}

TEST_F(TrimmingTest, OkCutsTheFramedPartAndUndoBringsTheOldPictureBack) {
    const PictureSurface before = StoredSlot(0);
    WriteCapture(3000, 2000);
    SetControllerSize(480, 360);
    Trim(true);
    ASSERT_TRUE(finished);
    PictureSurface capture;
    // The expected cut is made from the file read back, since a JPEG does not hold exactly the
    // pixels given to it.
    ASSERT_TRUE(ReadPictureFile(ws.CaptureFileName(), capture));
    PictureSurface expected;
    expected.Create(480, 360, kWhite);
    // The frame (38, 4, 572, 402) scaled from a 610 by 406 view to 3000 by 2000, given as left,
    // top, width, height: 38 * 3000 / 610 = 186, 4 * 2000 / 406 = 19, 534 * 3000 / 610 = 2626, 398
    // * 2000 / 406 = 1960.
    ScalePhotograph(capture, {186, 19, 2626, 1960}, expected, ScaleEdges::kPartOnly);
    EXPECT_TRUE(Same(StoredSlot(0), expected));
    EXPECT_EQ(view.controller.Text(control::kWidth), "480");
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
    EXPECT_EQ(ws.edits.Trimming, nullptr);

    ws.UndoLastEdit();
    EXPECT_TRUE(Same(StoredSlot(0), before));
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(48, 36));
    EXPECT_EQ(view.controller.Text(control::kWidth), "48");
}

TEST_F(TrimmingTest, UndoSequences) {
    WriteCapture(300, 200);
    const PictureSurface original = StoredSlot(0);
    Trim(true);
    const PictureSurface trimmed = StoredSlot(0);
    Retouch(20, 0, true);
    ws.UndoLastEdit();
    EXPECT_TRUE(Same(StoredSlot(0), trimmed));

    Trim(true);
    ws.RotateSlotPicture();
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
    ws.UndoLastEdit();
    // Just the rotation is undone. The second cut has the pixels of the first, as capture and
    // frame are the same, so the earlier copy serves for comparison.
    EXPECT_TRUE(Same(StoredSlot(0), trimmed));

    // The slot's history stays with it while another slot is worked on.
    const PictureSurface trimmedAgain = StoredSlot(0);
    Trim(true);
    ws.NextSlot();
    EXPECT_EQ(ws.undo.UndoAvailable, 0);
    ws.PreviousSlot();
    EXPECT_EQ(ws.undo.UndoAvailable, 1);
    ws.UndoLastEdit();
    EXPECT_TRUE(Same(StoredSlot(0), trimmedAgain));
    // Without a difference here the comparisons above would hold even if nothing had been cut.
    EXPECT_FALSE(Same(trimmed, original));
}

TEST_F(TrimmingTest, RefusalsLeaveEverythingAsItWas) {
    // An unchanged write time shows that the slot file was not stored again, even with equal
    // pixels.
    const auto written = fs::last_write_time(ws.openPage.SlotPaths[0]);
    // No capture file: message 137, the dialog closes, the controller keeps working.
    Trim(true);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{137});
    EXPECT_TRUE(trim.closePosted);
    EXPECT_FALSE(ws.controller.ControlsUpdating);
    EXPECT_EQ(ws.edits.Trimming, nullptr);

    WriteCapture(300, 200);
    prompter.shown.clear();
    SetControllerSize(0, 36);
    Trim(true);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{180});
    // The zero width is refused before the dialog opens, so the one run is that of the missing
    // capture.
    EXPECT_EQ(dialogs.trimmingRuns, 1);

    prompter.shown.clear();
    SetControllerSize(48, 36);
    Trim(true, [this] { trim.SetText(control::kHeight, "0"); });
    EXPECT_FALSE(finished);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{180});
    EXPECT_EQ(fs::last_write_time(ws.openPage.SlotPaths[0]), written);
    EXPECT_EQ(ws.undo.UndoAvailable, 0);

    // A frame dragged down to nothing cuts nothing.
    Trim(true, [this] {
        const TrimFrame& f = Session().frame;
        // Both points are computed before the drag begins, so the frame changing behind the
        // reference does not shift the target.
        Drag({f.Right(), f.Bottom()}, {f.Left(), f.Top()});
    });
    EXPECT_TRUE(finished);
    EXPECT_EQ(fs::last_write_time(ws.openPage.SlotPaths[0]), written);
}

TEST_F(TrimmingTest, PhotographArrivingMeanwhileWaitsForTheDialog) {
    WriteCapture(300, 200);
    const std::string photo = site.File("photo.bmp");
    ASSERT_TRUE(WritePictureFile(photo, Gradient(64, 48, 7), 90));
    ws.controller.AutoForward = 1;
    const PictureSurface second = StoredSlot(1);
    // The import reports false because it is put off while the dialog is open; it runs after the
    // cut.
    Trim(true, [&] { EXPECT_FALSE(ws.ImportSlotPicture(photo, true)); });
    // The crop went into slot 1; the photograph followed it there and moved on to slot 2.
    EXPECT_TRUE(Same(StoredSlot(1), second));
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
}

TEST_F(TrimmingTest, HoverZonesAndCursors) {
    Start(300, 200, 480, 360);
    struct Case {
        int x, y, zone, cursor;
    };
    // A corner of the frame is at (38, 4): a pointer 3 right and 2 below hits it, 4 to the right
    // misses. The latter lies on the top edge, which does not count as inside either.
    for (const Case& c :
         {Case{41, 6, zone::kTopLeft, trim_cursor::kTopLeftToBottomRight},
          Case{42, 4, zone::kNone, 0}, Case{575, 6, zone::kTopRight, 138},
          Case{300, 200, zone::kInside, trim_cursor::kMove},
          Case{154, 204, zone::kGuideStart, trim_cursor::kTurn}, Case{10, 200, zone::kNone, 0}}) {
        trim.cursor = 0;
        Pointer(c.x, c.y, pointer_event::kMove);
        EXPECT_EQ(Session().hoverZone, c.zone) << c.x << "," << c.y;
        EXPECT_EQ(ws.ChooseTrimCursor(), c.zone != zone::kNone);
        EXPECT_EQ(trim.cursor, c.cursor);
    }
    Session().guide[0] = {38, 4};
    Pointer(38, 4, pointer_event::kMove);
    // With a guide end lying on a frame corner, the guide wins.
    EXPECT_EQ(Session().hoverZone, zone::kGuideStart);
}

TEST_F(TrimmingTest, DraggingTheFrame) {
    Start(300, 200, 480, 360);
    // Past the anchor the frame stays on the corner's side and grows with the distance.
    Drag({572, 402}, {20, 10});
    auto [left, top, right, bottom] = Edges();
    EXPECT_EQ(std::tie(left, top), std::make_tuple(38, 4));
    EXPECT_GT(right, left);
    EXPECT_GT(bottom, top);
    // Far outside the view: stopped at the band, the ratio kept.
    Drag({right, bottom}, {5000, 5000});
    std::tie(left, top, right, bottom) = Edges();
    // The band lies 4 pixels inside the view: 610 - 4 = 606 and 406 - 4 = 402. Whichever side gets
    // there first stops both.
    EXPECT_TRUE(right == 606 || bottom == 402);
    // Cutting to whole pixels costs less than one pixel of height, which weighs 480 in this
    // difference.
    EXPECT_LE(std::abs((right - left) * 360 - (bottom - top) * 480), 480);
    // Against the left edge the frame keeps its size.
    Drag({200, 200}, {-500, 200});
    const auto [l2, t2, r2, b2] = Edges();
    EXPECT_EQ(l2, 4);
    EXPECT_EQ(std::tie(r2, t2, b2), std::make_tuple(4 + right - left, top, bottom));
    // The zone is remembered after the release, so the arrow keys know what to move.
    EXPECT_EQ(Session().lastZone, zone::kInside);
    EXPECT_EQ(Session().dragZone, zone::kNone);
}

TEST_F(TrimmingTest, RubberBandIsInvertedAndRemovedByTheRelease) {
    Start(300, 200, 480, 360);
    const PictureSurface painted = Session().canvas;
    Pointer(300, 200, pointer_event::kMove);
    Pointer(300, 200, pointer_event::kPress);
    Pointer(290, 190, pointer_event::kMove);
    // Inverting the same pixels twice restores them, which is how a band is taken off without
    // repainting the view.
    const PictureSurface once = Session().canvas;
    EXPECT_FALSE(Same(once, painted));
    // The next move erases that band before drawing its own: moving back to the start
    // leaves the painted outline and one band over it, as after the first move.
    Pointer(280, 180, pointer_event::kMove);
    Pointer(290, 190, pointer_event::kMove);
    EXPECT_TRUE(Same(Session().canvas, once));
    Pointer(290, 190, pointer_event::kRelease);
    PictureSurface repainted = Session().canvas;
    // A full repaint serves as the reference: equal pixels mean the release left no trace of the
    // band.
    ws.PaintTrimView();
    EXPECT_TRUE(Same(repainted, Session().canvas));
}

TEST(TrimCanvasTest, DrawingAtTheRightEdgeOrBelowTheLastRowIsClipped) {
    // Five pixels wide, so that every row ends in a byte of padding.
    constexpr int kWidth = 5;
    constexpr int kHeight = 4;
    constexpr uint32_t kGrey = 0x808080;
    constexpr uint32_t kPen = 0x123456;
    struct Case {
        const char* name;
        std::function<void(PictureSurface&)> draw;
    };
    const Case cases[] = {
        {"handle on the right edge",
         [](PictureSurface& p) {
             DrawHandle(p, {kWidth, 1});
         }},
        {"handle on the row below the last",
         [](PictureSurface& p) {
             DrawHandle(p, {2, kHeight});
         }},
        {"handle just past the corner",
         [](PictureSurface& p) {
             DrawHandle(p, {kWidth + 3, kHeight + 3});
         }},
        {"wide line down the right edge",
         [](PictureSurface& p) {
             DrawWideLine(p, {kWidth, 0}, {kWidth, kHeight}, kPen);
         }},
        {"wide line along the row below the last",
         [](PictureSurface& p) {
             DrawWideLine(p, {0, kHeight}, {kWidth + 2, kHeight}, kPen);
         }},
        {"inverted line down the right edge",
         [](PictureSurface& p) {
             InvertLine(p, {kWidth, 0}, {kWidth, kHeight + 1});
         }},
        {"inverted line along the last row and on",
         [](PictureSurface& p) {
             InvertLine(p, {0, kHeight - 1}, {kWidth + 3, kHeight - 1});
         }},
        {"inverted line out through the corner",
         [](PictureSurface& p) {
             InvertLine(p, {kWidth - 2, kHeight - 2}, {kWidth + 2, kHeight + 2});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PictureSurface canvas;
        canvas.Create(kWidth, kHeight, kGrey);
        // The same drawing on a larger picture: the part they share must come out alike.
        PictureSurface larger;
        // Sixteen more pixels each way take in the parts that fall outside the small picture, so
        // there nothing needs clipping at the right or below.
        larger.Create(kWidth + 16, kHeight + 16, kGrey);
        c.draw(canvas);
        c.draw(larger);
        for (int y = 0; y < kHeight; ++y) {
            const uint8_t* row = canvas.RowFromTop(y);
            EXPECT_TRUE(std::equal(row, row + kWidth * 3, larger.RowFromTop(y))) << "row " << y;
            // Five pixels take 15 bytes and rows are padded to 16, so a pixel written one too far
            // to the right lands in this byte first.
            EXPECT_EQ(row[kWidth * 3], 0) << "padding of row " << y;
        }
    }
}

TEST_F(TrimmingTest, ArrowKeys) {
    Start(300, 200, 480, 360);
    // Always consumed; nothing moves before a drag.
    EXPECT_TRUE(ws.NudgeTrimZone(39));
    EXPECT_FALSE(ws.NudgeTrimZone(65));
    // This press is left of the frame and hits no zone, so the arrow keys still have nothing to
    // move.
    Drag({10, 200}, {10, 200});
    EXPECT_TRUE(ws.NudgeTrimZone(39));
    EXPECT_EQ(Edges(), std::make_tuple(38, 4, 572, 402));

    Drag({572, 402}, {500, 350});
    const auto [left, top, right, bottom] = Edges();
    EXPECT_TRUE(ws.NudgeTrimZone(39));
    const int w = right - left + 1;
    // The key moves the corner dragged last: the width grows by one pixel, and the height is
    // worked out again from the ratio rather than stepped too.
    EXPECT_EQ(Edges(), std::make_tuple(left, top, left + w, top + 360 * w / 480));
    for (int i = 0; i < 700; ++i) ws.NudgeTrimZone(39);
    const auto [l2, t2, r2, b2] = Edges();
    EXPECT_LE(r2, 606);
    EXPECT_LE(b2, 402);

    // A press without movement is enough to choose the guide end for the arrow keys.
    Drag({152, 203}, {152, 203});
    EXPECT_TRUE(trim.Enabled(control::kAngle));
    trim.Enable(control::kAngle, false);
    EXPECT_TRUE(ws.NudgeTrimZone(38));
    EXPECT_EQ(Session().guide[0].y, 202);
    EXPECT_TRUE(trim.Enabled(control::kAngle));
}

TEST_F(TrimmingTest, StraighteningTurnsTheSourceAndTheGuide) {
    Start(300, 200, 480, 360);
    const PictureSurface& source = Session().source;
    // The guide is still level, so the turn is zero: the pixels stay the same and the angle
    // control is switched off.
    ws.StraightenTrimSource();
    EXPECT_EQ(Session().angle, 0.0);
    EXPECT_EQ(Session().rotated.pixels, source.pixels);
    EXPECT_FALSE(trim.Enabled(control::kAngle));
    EXPECT_TRUE(trim.focused);

    Session().guide = {PicturePoint{152, 203}, PicturePoint{457, 193}};
    ws.StraightenTrimSource();
    // The right end is 10 higher over 305 pixels. A rise to the right counts as a positive angle,
    // and the guide is turned along with the picture, hence level to within rounding.
    const double a1 = std::atan2(10, 305);
    EXPECT_DOUBLE_EQ(Session().angle, a1);
    EXPECT_LE(std::abs(Session().guide[0].y - Session().guide[1].y), 1);

    // Ends exchanged, 45 degrees: the level case.
    Session().guide = {PicturePoint{400, 100}, PicturePoint{300, 200}};
    ws.StraightenTrimSource();
    // The ends are taken from left to right: a rise of 100 over 100 is 45 degrees, added to the
    // angle already there.
    EXPECT_DOUBLE_EQ(Session().angle, a1 + M_PI / 4);
    // Prefilled with white, which stays wherever the turned picture does not reach.
    std::vector<uint8_t> expected(source.pixels.size(), 255);
    // Turned once from the untouched source by the whole angle. Turning the already turned picture
    // again would blur it and lose more of its corners.
    RotateDibBilinearReference(source.width, source.height, source.pixels.data(), expected.data(),
                               a1 + M_PI / 4);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), Session().rotated.pixels.begin()));
    const uint8_t* corner = Session().rotated.RowFromTop(0);
    EXPECT_EQ(std::tie(corner[0], corner[1], corner[2]), std::make_tuple(255, 255, 255));

    // A plumb guide leaning right at the bottom.
    Session().guide = {PicturePoint{300, 300}, PicturePoint{310, 100}};
    ws.StraightenTrimSource();
    // A steep guide is brought upright instead of level. Going down from y 100 to 300 its x falls
    // by 10, which adds atan2(-10, 200), about -2.9 degrees.
    EXPECT_DOUBLE_EQ(Session().angle, a1 + M_PI / 4 + std::atan2(-10, 200));
    ws.FinishTrimming(true);
    EXPECT_EQ(ws.edits.Trimming, nullptr);
}

// A capture of one colour: every pixel of a straightened cut that comes from the picture
// has that colour, and the turn's white corners stand out.
constexpr uint32_t kBackground = 0x305a9c;

bool IsBackground(const uint8_t* p) {
    // A tolerance of 3 allows for JPEG loss and interpolation.
    const auto near = [](int a, int b) { return std::abs(a - b) <= 3; };
    return near(p[0], 0x30) && near(p[1], 0x5a) && near(p[2], 0x9c);
}

TEST_F(TrimmingTest, StraighteningFitsTheFrameInsideTheTurnedPicture) {
    struct Case {
        int cw, ch, sw, sh;
        PicturePoint g1, g2;
    };
    for (const Case& c : {Case{300, 200, 480, 360, {152, 203}, {457, 193}},
                          Case{300, 200, 480, 360, {200, 100}, {300, 200}},
                          Case{300, 200, 360, 480, {200, 100}, {250, 300}},
                          Case{200, 300, 360, 480, {100, 150}, {300, 160}},
                          Case{301, 199, 100, 100, {350, 250}, {150, 150}}}) {
        SCOPED_TRACE(std::to_string(c.cw) + "x" + std::to_string(c.ch) + " guide " +
                     std::to_string(c.g2.x) + "," + std::to_string(c.g2.y));
        PictureSurface plain;
        plain.Create(c.cw, c.ch, kBackground);
        ASSERT_TRUE(WritePictureFile(ws.CaptureFileName(), plain, 95));
        SetControllerSize(c.sw, c.sh);
        ws.StartTrimming(trim);
        ASSERT_NE(ws.edits.Trimming, nullptr);
        const auto [left0, top0, right0, bottom0] = Edges();
        Session().guide = {c.g1, c.g2};
        ws.StraightenTrimSource();
        ASSERT_NE(Session().angle, 0.0);

        // Same proportions, same centre, wholly inside.
        const auto [left, top, right, bottom] = Edges();
        EXPECT_LT(right - left, right0 - left0);
        EXPECT_NEAR(double(bottom - top) / (right - left),
                    double(bottom0 - top0) / (right0 - left0), 0.02);
        // The sums are twice the centre, so a difference of 1 is half a pixel.
        EXPECT_NEAR(left + right, left0 + right0, 1);
        EXPECT_NEAR(top + bottom, top0 + bottom0, 1);
        EXPECT_TRUE(Session().InsideTurn(Session().frame));
        // The largest such frame: one step larger on every side reaches the white.
        TrimFrame larger;
        larger.Set(left - 2, top - 2, right + 2, bottom + 2);
        EXPECT_FALSE(Session().InsideTurn(larger));

        // Dragging a corner far out or the frame against an edge keeps it inside the turn.
        Drag({right, bottom}, {2000, 2000});
        EXPECT_TRUE(Session().InsideTurn(Session().frame));
        Drag({(left + right) / 2, (top + bottom) / 2}, {-500, (top + bottom) / 2});
        EXPECT_TRUE(Session().InsideTurn(Session().frame));
        EXPECT_GT(Session().frame.Right() - Session().frame.Left(), 0);
        // Pressing the corner without moving it selects it; the left arrow then pulls it outwards
        // 400 times against the limit.
        Drag({Session().frame.Left(), Session().frame.Top()},
             {Session().frame.Left(), Session().frame.Top()});
        for (int i = 0; i < 400; ++i) ws.NudgeTrimZone(37);
        EXPECT_TRUE(Session().InsideTurn(Session().frame));

        // Every corner of the stored picture is the photograph's, none white.
        ASSERT_TRUE(ws.FinishTrimming(true));
        const PictureSurface& slot = ws.slotPicture.Slot;
        // A rectangle whose corners lie inside the turned picture lies inside it altogether, so
        // these four pixels are enough to test.
        for (const auto& [x, y] :
             {std::pair{0, 0}, std::pair{slot.width - 1, 0}, std::pair{0, slot.height - 1},
              std::pair{slot.width - 1, slot.height - 1}}) {
            EXPECT_TRUE(IsBackground(slot.RowFromTop(y) + x * 3)) << x << "," << y;
        }
    }
}

TEST_F(TrimmingTest, CancelAsksOnlyAfterTheFrameOrTheAngleChanged) {
    // Untouched, or moved back where it was: no question.
    Start(300, 200, 480, 360);
    Drag({300, 200}, {300, 200});
    EXPECT_TRUE(ws.CancelTrimming());
    EXPECT_EQ(ws.edits.Trimming, nullptr);
    EXPECT_TRUE(prompter.shown.empty());

    const std::function<void()> changes[] = {
        [&] {
            Drag({300, 200}, {280, 190});
        },
        [&] { ws.SwapTrimSize(); },
        [&] {
            Session().guide = {PicturePoint{152, 203}, PicturePoint{457, 193}};
            ws.StraightenTrimSource();
        },
    };
    for (const auto& change : changes) {
        // Each change gets a session of its own, so the question is due to that change alone.
        Start(300, 200, 480, 360);
        change();
        // No keeps the dialog open with its work; Yes drops it as Cancel always did.
        prompter.shown.clear();
        prompter.answers = {MessageAnswer::No};
        EXPECT_FALSE(ws.CancelTrimming());
        ASSERT_NE(ws.edits.Trimming, nullptr);
        EXPECT_EQ(prompter.Ids(), std::vector<int>{262});
        prompter.answers = {MessageAnswer::Yes};
        EXPECT_TRUE(ws.CancelTrimming());
        EXPECT_EQ(ws.edits.Trimming, nullptr);
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::make_tuple(480, 360));
    }
}

TEST_F(TrimmingTest, AFrameInsideTheTurnStaysAndOneBeyondMovesInKeepingItsSize) {
    Start(300, 200, 480, 360);
    Session().frame.Set(250, 150, 370, 240);
    Session().guide = {PicturePoint{152, 203}, PicturePoint{457, 193}};
    ws.StraightenTrimSource();
    // The frame is near the middle, where a turn of about 2 degrees leaves no white, so it must
    // not be fitted again.
    EXPECT_EQ(Edges(), std::make_tuple(250, 150, 370, 240));

    // A small frame in the corner, where the turn leaves white, comes in just far enough.
    Session().frame.Set(4, 4, 124, 94);
    // The guide is set anew because the first turn levelled it; the second angle is added to the
    // first, about 4 degrees in all.
    Session().guide = {PicturePoint{152, 203}, PicturePoint{457, 193}};
    ws.StraightenTrimSource();
    const auto [left, top, right, bottom] = Edges();
    EXPECT_EQ(std::make_pair(right - left, bottom - top), std::make_pair(120, 90));
    EXPECT_TRUE(Session().InsideTurn(Session().frame));
    // The frame started with a sum of 8, so it has moved by less than 52 in both directions
    // together.
    EXPECT_LT(left + top, 60);
    ws.FinishTrimming(false);
}

}  // namespace
