/*
 * Feeds files to a workspace through the open dialog, direct calls and drops, then judges the
 * outcome by bytes on disk, message numbers and slot counts. A picture taken for a slot is copied
 * to the capture folder under the session stamp and the slot number counted from one, and a
 * version in the slot's size replaces the page's own picture file. Setting the stamp by hand after
 * loading makes those capture names predictable. The drop tests reuse the same setup with pages of
 * numbered slots, and the last test tells file kinds apart without a workspace.
 */
#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "base/file_system.h"
#include "page/file_drop.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "support/fake_dialogs.h"
#include "support/photo_formats.h"

namespace {

namespace fs = std::filesystem;

// The base fixture builds its workspace without a dialogs port, so this class adds one. A test
// sets dialogs.chosen first and then calls the command, which finds the answer waiting.
class OpenCommandTest : public PageFixture {
  protected:
    // The stamp set here serves tests that load no page but still look for a capture by name. The
    // dialogs object belongs to this class and ws to the base, so it is destroyed first and the
    // pointer is good only while a test runs.
    OpenCommandTest() {
        ws.ports.dialogs = &dialogs;
        ws.capture.SessionStamp = "20120315_101530";
        ws.capture.CaptureFolder = home.File("capture");
    }

    // The slot files hold the text "picture", so reading that word back proves a slot untouched,
    // while ReadPictureFile succeeding proves an import. Stamp and slot size are set after Load so
    // that they hold whatever loading did to them. A failed ASSERT_TRUE leaves this helper only,
    // not the test that called it.
    void OpenTwoSlotPage() {
        site.Write("a.jpg", "picture");
        site.Write("b.jpg", "picture");
        ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n"));
        ws.capture.SessionStamp = "20120315_101530";
        ws.slotPicture.SlotWidth = 48;
        ws.slotPicture.SlotHeight = 36;
    }

    // A 64 x 48 picture at `path`.
    std::string Photo(const std::string& path) {
        // 64 x 48 and the 48 x 36 slot have the same 4:3 shape, so an import scales by 0.75 both
        // ways and the expected size is exact.
        PictureSurface photo;
        photo.Create(64, 48, 0x336699);
        // EXPECT_TRUE and not ASSERT_TRUE, because a fatal assertion can stand only in a function
        // that returns void.
        EXPECT_TRUE(WritePictureFile(path, photo, 90));
        return path;
    }

    // An unset chosen stands for a cancelled dialog. Each dialog shown adds an entry to
    // askedExtensions, and its filters can be read from askedFilters.
    FakeDialogs dialogs;
    // Source photographs live apart from the site and the capture folder, so a file found in
    // either of those was put there by the workspace or by the test on purpose.
    TempFolder photos;
};

// Slot 1 is the second and last slot of the page, so even with AutoForward on there is nowhere to
// move. Slots count from zero in CurrentSlot but from one in file names, hence 0002 for slot 1.
TEST_F(OpenCommandTest, PictureIsCopiedToTheCaptureFileAndImportedWithoutMovingOn) {
    OpenTwoSlotPage();
    ws.openPage.CurrentSlot = 1;
    ws.controller.AutoForward = 1;
    dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
    ws.OpenPageOrPicture();

    // The capture is compared byte for byte: it must be a copy of the photograph, not a newly
    // encoded picture. Only the slot's file is scaled.
    EXPECT_EQ(home.Read("capture/20120315_101530_0002.JPG"), photos.Read("IMG_0001.JPG"));
    PictureSurface stored;
    ASSERT_TRUE(ReadPictureFile(site.File("b.jpg"), stored));
    EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(48, 36));
    EXPECT_EQ(ws.openPage.CurrentSlot, 1);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(dialogs.askedExtensions, std::vector<std::string>{"jpg"});
    // ASSERT_EQ guards the indexing below, since a shorter filter list would be read past its end.
    ASSERT_EQ(dialogs.askedFilters[0].size(), 3u);
    EXPECT_EQ(dialogs.askedFilters[0][0].label, "JPEG(*.jpg,*.jpeg)");
    EXPECT_EQ(dialogs.askedFilters[0][0].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
    EXPECT_EQ(dialogs.askedFilters[0][1].label, "写真 (JPEG,PNG,TIFF,HEIF,RAW)");
    const std::vector<std::string>& photographs = dialogs.askedFilters[0][1].patterns;
    // A sample of the patterns, one or more for PNG, TIFF, HEIF and raw files, so the list can
    // grow without breaking the test. The comparison is by text because the list holds
    // std::string.
    for (const char* pattern : {"*.png", "*.tif", "*.heic", "*.dng", "*.nef", "*.cr3"}) {
        EXPECT_NE(std::find(photographs.begin(), photographs.end(), pattern), photographs.end())
            << pattern;
    }
    EXPECT_EQ(dialogs.askedFilters[0][2].label, "すべてのWebページ (*.htm,*html,*mht,*mhtml)");
}

// A capture is found again by page and slot, not by the current stamp alone. Both pages refer to
// the same picture files, so a match by picture path would wrongly offer the capture of page a to
// page b.
TEST_F(OpenCommandTest, ASlotShotInAnEarlierSessionOfThePageCanBeTrimmedAgain) {
    site.Write("a.jpg", "picture");
    site.Write("b.jpg", "picture");
    const std::string pageA = site.Write("a.htm", "<img src=a.jpg><img src=b.jpg>\n");
    const std::string pageB = site.Write("b.htm", "<img src=a.jpg><img src=b.jpg>\n");
    ASSERT_TRUE(ws.LoadPage(pageA, true));
    // Kept to prove that the later load of the same page really began another session. Without a
    // different stamp, finding the old capture would show nothing.
    const std::string firstStamp = ws.capture.SessionStamp;
    ws.GoToSlot(1);
    ASSERT_TRUE(ws.OpenPicture(Photo(photos.File("IMG_0001.JPG"))));
    const std::string shot = ws.CaptureFileNameFor(1);
    ASSERT_TRUE(IsRegularFile(shot));

    // Another page, then the first again: each a session of its own.
    clock.now += 60;
    ASSERT_TRUE(ws.LoadPage(pageB, true));
    EXPECT_EQ(ws.TrimCaptureFor(1), "") << "not a capture of this page";
    clock.now += 60;
    ASSERT_TRUE(ws.LoadPage(pageA, true));
    ASSERT_NE(ws.capture.SessionStamp, firstStamp);
    // Slot 0 was not shot in either session, so the earlier capture of slot 1 must not be offered
    // for it.
    EXPECT_EQ(ws.TrimCaptureFor(0), "");
    EXPECT_EQ(ws.TrimCaptureFor(1), shot);
    // ShotExists speaks of the current slot. Loading opens slot 0, which has no capture, and the
    // flag turns to 1 only on going to slot 1.
    EXPECT_EQ(ws.capture.ShotExists, 0);
    ws.GoToSlot(1);
    EXPECT_EQ(ws.capture.ShotExists, 1);
    ASSERT_TRUE(ws.BeginTrimming());
    // 64 x 48 shows that trimming starts from the full capture. The slot's own picture would have
    // been smaller after the import.
    EXPECT_EQ(std::tie(ws.edits.Trimming->source.width, ws.edits.Trimming->source.height),
              std::make_tuple(64, 48));
    ws.FinishTrimming(false);

    // A new shot of the slot in this session is the one trimmed from then on.
    ASSERT_TRUE(ws.OpenPicture(Photo(photos.File("IMG_0002.JPG"))));
    // Both sessions now have a capture for slot 1. The one under the current stamp wins, and the
    // next line makes sure that it is not the old file under the same name.
    EXPECT_EQ(ws.TrimCaptureFor(1), ws.CaptureFileNameFor(1));
    EXPECT_NE(ws.TrimCaptureFor(1), shot);

    // After a restart that continues the stored session, or one of another page, the same.
    Workspace restarted{Ports{.prompter = &prompter, .clock = &clock}};
    // The new workspace knows nothing of the first one's settings, so it has to be pointed at the
    // same capture folder. What it then finds can come only from disk.
    restarted.capture.CaptureFolder = ws.capture.CaptureFolder;
    restarted.InitPictureSurfaces();
    restarted.ContinueSession(ws.capture.SessionStamp, pageA);
    EXPECT_EQ(restarted.TrimCaptureFor(1), ws.CaptureFileNameFor(1));
    // No capture carries this stamp, so the answer has to come from what was recorded for page a.
    // With page b below, the same stamp finds nothing.
    restarted.ContinueSession("20991231_235959", pageA);
    EXPECT_EQ(restarted.TrimCaptureFor(1), ws.CaptureFileNameFor(1));
    restarted.ContinueSession("20991231_235959", pageB);
    EXPECT_EQ(restarted.TrimCaptureFor(1), "");
}

// The content is plain text, so message 137 can come only from an attempt to import it. Had the
// name been taken for a page, the question 166 would have been asked instead.
TEST_F(OpenCommandTest, AnyExtensionStartingWithJIsAPicture) {
    OpenTwoSlotPage();
    dialogs.chosen = photos.Write("photo.jfif", "not readable as a picture here");
    ws.OpenPageOrPicture();
    // Taken as a picture, not as a page: the import reports what it could not read, before
    // anything is copied.
    EXPECT_EQ(prompter.Ids(), std::vector<int>{137});
    EXPECT_FALSE(fs::exists(home.File("capture/20120315_101530_0001.JPG")));
}

TEST_F(OpenCommandTest, JpegPhotographNamedOtherThanJpgIsImported) {
    for (const char* name : {"photo.jfif", "photo.JPE"}) {
        // Opening the page again in each round writes the text back into a.jpg. Otherwise the
        // picture imported in the first round would let the second pass without an import.
        OpenTwoSlotPage();
        prompter.shown.clear();
        dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
        // Written under a .JPG name first and then renamed, so the bytes are the same JPEG in both
        // rounds and only the name differs. The rename must come before chosen is changed, as
        // chosen still names the source.
        fs::rename(*dialogs.chosen, photos.File(name));
        dialogs.chosen = photos.File(name);
        ws.OpenPageOrPicture();
        EXPECT_TRUE(prompter.shown.empty()) << name;
        PictureSurface stored;
        ASSERT_TRUE(ReadPictureFile(site.File("a.jpg"), stored)) << name;
        EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(48, 36)) << name;
    }
}

// The capture's extension follows the content: a HEIC file without an extension is stored as
// .HEIC, and JPEG bytes in a .tif file as .JPG. The bytes themselves are stored as they came.
TEST_F(OpenCommandTest, PhotographsOfOtherFormatsAreImportedByNameOrContent) {
    PictureSurface picture;
    picture.Create(64, 48, 0x336699);
    Photo(site.File("made.jpg"));
    // These bytes serve twice, as the preview inside the DNG file and as the content of the case
    // whose name claims TIFF.
    const std::string jpeg = site.Read("made.jpg");
    const struct {
        const char* name;
        std::string bytes;
        const char* capture;
    } cases[] = {
        {"retouched.png", PngPhoto(picture, {}), "20120315_101530_0001.PNG"},
        {"retouched.tif", TiffPhoto(picture, {}), "20120315_101530_0001.TIF"},
        {"IMG_0001.dng", DngPhoto(64, 48, jpeg, 64, 48, 1), "20120315_101530_0001.DNG"},
        // A name that tells nothing: the content makes it a photograph, not a page.
        {"from-the-phone", HeicPhoto(picture, {}), "20120315_101530_0001.HEIC"},
        // A JPEG file of any name is a .JPG capture, and the others of the slot go.
        {"IMG_0002.tif", jpeg, "20120315_101530_0001.JPG"},
    };
    // All cases share one stamp and slot 0, and the capture folder is not emptied between them.
    // Each import therefore meets the previous case's capture under another extension and has to
    // remove it.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenTwoSlotPage();
        prompter.shown.clear();
        dialogs.chosen = photos.Write(c.name, c.bytes);
        ws.OpenPageOrPicture();
        EXPECT_TRUE(prompter.shown.empty());
        PictureSurface stored;
        ASSERT_TRUE(ReadPictureFile(site.File("a.jpg"), stored));
        EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(48, 36));
        // Row 18 and column 24 are the middle of the 48 x 36 picture. With three bytes per pixel
        // the pixel starts at 24 * 3 = 72, where the first byte of 0x336699 is expected, and its
        // last byte at 74. The tolerance of 8 allows for lossy JPEG encoding.
        EXPECT_NEAR(stored.RowFromTop(18)[24 * 3], 0x33, 8);
        EXPECT_NEAR(stored.RowFromTop(18)[24 * 3 + 2], 0x99, 8);
        EXPECT_EQ(home.Read(std::string("capture/") + c.capture), c.bytes)
            << "the capture file holds the photograph's own bytes";
        EXPECT_EQ(ws.CaptureFileNameFor(0), home.File(std::string("capture/") + c.capture));
        int captures = 0;
        for (const auto& entry : fs::directory_iterator(home.File("capture"))) {
            // The prefix leaves out the extension, so a stale .PNG beside a new .TIF would count
            // as two. A true comparison adds one to the count.
            captures += entry.path().filename().string().starts_with("20120315_101530_0001");
        }
        EXPECT_EQ(captures, 1) << "a slot has one capture file";
    }
}

TEST_F(OpenCommandTest, RawFileWithoutAPreviewIsRefusedWithItsOwnMessage) {
    OpenTwoSlotPage();
    // The capture is put there by hand, without the command, so that the refusal has something it
    // could have overwritten.
    const std::string capture = Photo(home.File("capture/20120315_101530_0001.JPG"));
    const std::string before = home.Read("capture/20120315_101530_0001.JPG");
    // The empty preview and its 0 x 0 size make a raw file with no JPEG inside. The expected
    // message is 220 and not 137, which is shown for files that cannot be read as pictures.
    dialogs.chosen = photos.Write("IMG_0002.DNG", DngPhoto(64, 48, "", 0, 0, 1));
    ws.OpenPageOrPicture();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{220});
    EXPECT_EQ(home.Read("capture/20120315_101530_0001.JPG"), before);
    EXPECT_EQ(site.Read("a.jpg"), "picture");
}

// Source and target are the same file here, and a plain copy could empty it before reading it. The
// slot keeping its text shows that no import follows either.
TEST_F(OpenCommandTest, ChoosingTheCaptureFileItselfKeepsItAndDoesNothing) {
    OpenTwoSlotPage();
    const std::string capture = Photo(home.File("capture/20120315_101530_0001.JPG"));
    const std::string before = home.Read("capture/20120315_101530_0001.JPG");
    dialogs.chosen = capture;
    ws.OpenPageOrPicture();
    EXPECT_EQ(home.Read("capture/20120315_101530_0001.JPG"), before);
    EXPECT_EQ(site.Read("a.jpg"), "picture");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(OpenCommandTest, PictureThatCannotBeCopiedIsReported) {
    OpenTwoSlotPage();
    // With the capture folder gone the copy has nowhere to go. The slot must then stay as it was,
    // or it would hold a picture that has no capture behind it.
    fs::remove_all(home.File("capture"));
    dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
    ws.OpenPageOrPicture();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{146});
    EXPECT_EQ(site.Read("a.jpg"), "picture");
}

// The filter does not bind the user: a dialog that offers only pages can still return a picture.
// The command then answers with 138 and copies nothing.
TEST_F(OpenCommandTest, WithoutAPageOnlyPagesAreOfferedAndAPictureIsRefused) {
    dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
    ws.OpenPageOrPicture();
    EXPECT_EQ(dialogs.askedExtensions, std::vector<std::string>{"htm"});
    ASSERT_EQ(dialogs.askedFilters[0].size(), 1u);
    EXPECT_EQ(dialogs.askedFilters[0][0].patterns,
              (std::vector<std::string>{"*.htm", "*.html", "*.mht", "*.mhtml"}));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{138});
    EXPECT_FALSE(fs::exists(home.File("capture/20120315_101530_0001.JPG")));
}

// The slot count tells which page is open: 2 for the first and 1 for other.html. No is tried
// before Yes because the first page is gone once Yes has been given.
TEST_F(OpenCommandTest, PageIsLoadedAsANewSessionOnlyAfterYes) {
    OpenTwoSlotPage();
    dialogs.chosen = site.Write("other.html", "<img src=a.jpg>\n");
    struct Case {
        MessageAnswer answer;
        int slots;
    };
    for (const Case& c : {Case{MessageAnswer::No, 2}, Case{MessageAnswer::Yes, 1}}) {
        prompter.shown.clear();
        prompter.answers = {c.answer};
        ws.OpenPageOrPicture();
        ASSERT_EQ(prompter.Ids(), std::vector<int>{166});
        EXPECT_EQ(prompter.shown[0].defaultAnswer, MessageAnswer::No);
        EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::YesNo);
        EXPECT_EQ(ws.openPage.SlotCount, c.slots);
    }
    EXPECT_EQ(ws.capture.SessionStamp, Workspace::MakeTimeStamp(clock.now));
    // A single entry shows that neither the helper's load, which starts no session, nor the
    // refused one was remembered.
    EXPECT_EQ(recent.entries, std::vector<std::string>{site.File("other.html")});
}

// The one recorded extension proves that the dialog was shown, so the quiet outcome comes from the
// cancel and not from a command that never ran.
TEST_F(OpenCommandTest, CancelDoesNothing) {
    OpenTwoSlotPage();
    ws.OpenPageOrPicture();
    EXPECT_EQ(dialogs.askedExtensions.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ws.openPage.SlotCount, 2);
}

// The bytes of a good photograph turned into something the reader must refuse.
struct UnreadableCase {
    const char* name;
    // Takes the bytes of a good JPEG file and returns the spoiled content. An empty result means
    // the place to change was not found, and the test stops on it.
    std::string (*spoil)(const std::string& jpeg);
};

const UnreadableCase kUnreadable[] = {
    {"text.jpg", [](const std::string&) { return std::string("just some text\n"); }},
    // The frame header says 12 bits per sample, which no slot picture can be made of.
    {"twelve_bit.jpg",
     [](const std::string& jpeg) {
         std::string bytes = jpeg;
         // FF C0 marks the frame header of a baseline JPEG. Two marker bytes and two length bytes
         // come before the sample precision, which puts it at offset 4. Baseline allows only 8
         // bits, so the marker becomes FF C1, the extended kind, to keep a 12-bit header valid.
         const size_t frame = bytes.find("\xFF\xC0");
         if (frame == std::string::npos) return std::string();
         bytes[frame + 1] = '\xC1';
         bytes[frame + 4] = 12;
         return bytes;
     }},
    {"truncated.jpg", [](const std::string& jpeg) { return jpeg.substr(0, jpeg.size() / 2); }},
};

TEST_F(OpenCommandTest, FileThatIsNoPictureLeavesTheCaptureAndTheSlotAsTheyWere) {
    OpenTwoSlotPage();
    // Without moving on, the good picture and the spoiled ones all aim at slot 0, so each failure
    // has a real capture and a real slot picture to damage.
    ws.controller.AutoForward = 0;
    dialogs.chosen = Photo(photos.File("good.jpg"));
    ws.OpenPageOrPicture();
    const std::string capture = home.Read("capture/20120315_101530_0001.JPG");
    const std::string slot = site.Read("a.jpg");
    ASSERT_EQ(capture, photos.Read("good.jpg"));
    for (const UnreadableCase& c : kUnreadable) {
        prompter.shown.clear();
        const std::string spoiled = c.spoil(capture);
        ASSERT_FALSE(spoiled.empty()) << c.name;
        dialogs.chosen = photos.Write(c.name, spoiled);
        ws.OpenPageOrPicture();
        EXPECT_EQ(prompter.Ids(), std::vector<int>{137}) << c.name;
        EXPECT_EQ(home.Read("capture/20120315_101530_0001.JPG"), capture) << c.name;
        EXPECT_EQ(site.Read("a.jpg"), slot) << c.name;
        EXPECT_EQ(ws.openPage.CurrentSlot, 0) << c.name;
        // Captures only: the slots' history folder beside them is none.
        EXPECT_EQ(std::count_if(fs::directory_iterator(home.File("capture")), {},
                                [](const fs::directory_entry& e) { return e.is_regular_file(); }),
                  1)
            << c.name;
    }
}

// The flag doubles as the expected slot: with 1 the first picture moves on from slot 0 to slot 1,
// and with 0 it stays there.
TEST_F(OpenCommandTest, WithContinuousShootingAnOpenedPictureMovesOnLikeAShot) {
    for (const int continuous : {1, 0}) {
        OpenTwoSlotPage();
        ws.controller.AutoForward = continuous;
        ws.openPage.CurrentSlot = 0;
        dialogs.chosen = Photo(photos.File("first.jpg"));
        ws.OpenPageOrPicture();
        EXPECT_EQ(ws.openPage.CurrentSlot, continuous) << continuous;
        // The next picture goes into the next slot and keeps the first one's capture.
        PictureSurface other;
        other.Create(64, 48, 0x996633);
        ASSERT_TRUE(WritePictureFile(photos.File("second.jpg"), other, 90));
        dialogs.chosen = photos.File("second.jpg");
        ws.OpenPageOrPicture();
        const std::string firstCapture = home.Read("capture/20120315_101530_0001.JPG");
        // Without moving on, the second picture replaces the first one's capture in 0001, so the
        // two must differ. With it, 0001 is kept and the second goes to 0002.
        EXPECT_EQ(firstCapture == photos.Read("first.jpg"), continuous == 1) << continuous;
        EXPECT_EQ(home.Read(std::string("capture/20120315_101530_000") +
                            (continuous == 1 ? "2" : "1") + ".JPG"),
                  photos.Read("second.jpg"))
            << continuous;
        EXPECT_TRUE(prompter.shown.empty());
        // The second round uses the same stamp, so captures left from the first could pass for its
        // own. The folder is made again because an import fails when it is missing.
        fs::remove_all(home.File("capture"));
        fs::create_directory(home.File("capture"));
    }
}

TEST_F(OpenCommandTest, TwoSessionsStartedInTheSameSecondKeepBothPictures) {
    // As two runs of vextrona-cli import on two pages in the same second.
    OpenTwoSlotPage();
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    // Sharing the fake clock gives both workspaces the same stamp. The second gets another
    // temporary folder, as each makes a private folder there for its working page.
    Workspace other(Ports{.prompter = &prompter, .clock = &clock});
    other.folders.TempFolder = photos.Path();
    other.InitPictureSurfaces();
    other.PrepareBrowser();
    other.browser.UpdateBrowser = -1;
    ASSERT_TRUE(other.LoadPage(site.Write("other.htm", "<img src=c.jpg>\n"), true));
    ASSERT_EQ(other.capture.SessionStamp, ws.capture.SessionStamp);
    const std::string stamp = ws.capture.SessionStamp;

    ASSERT_TRUE(ws.OpenPicture(Photo(photos.File("mine.jpg"))));
    PictureSurface theirs;
    theirs.Create(64, 48, 0x996633);
    ASSERT_TRUE(WritePictureFile(photos.File("theirs.jpg"), theirs, 90));
    // The name of slot 1's capture is already taken by the other session. The whole session then
    // goes on under a stamp ending in -2, so its later captures stay apart too.
    ASSERT_TRUE(other.OpenPicture(photos.File("theirs.jpg")));
    EXPECT_EQ(home.Read("capture/" + stamp + "_0001.JPG"), photos.Read("mine.jpg"));
    EXPECT_EQ(home.Read("capture/" + stamp + "-2_0001.JPG"), photos.Read("theirs.jpg"));
    EXPECT_EQ(other.capture.SessionStamp, stamp + "-2");
    EXPECT_TRUE(prompter.shown.empty());
}

// Deriving from OpenCommandTest shares its members and helpers only. Tests declared for the base
// fixture are not run again for this one.
class FileDropTest : public OpenCommandTest {
  protected:
    // A page of `count` slots s1.jpg, s2.jpg, ... whose files are no pictures yet.
    void OpenPage(int count) {
        std::string page;
        for (int i = 1; i <= count; ++i) {
            const std::string name = "s" + std::to_string(i) + ".jpg";
            // Writing the text again on each call also resets slots filled earlier, which lets one
            // test open the page once per case.
            site.Write(name, "picture");
            page += "<img src=" + name + ">";
        }
        ASSERT_TRUE(Load(page + "\n"));
        ws.capture.SessionStamp = "20120315_101530";
        ws.slotPicture.SlotWidth = 48;
        ws.slotPicture.SlotHeight = 36;
        prompter.shown.clear();
    }

    // Per slot "X" when its file holds a photograph now, "-" when it is as it was.
    std::string Filled() const {
        // Four slots with the second and third filled give "-XX-", so one comparison covers which
        // slots changed and which did not.
        std::string filled;
        for (int i = 1; i <= ws.openPage.SlotCount; ++i) {
            filled += site.Read("s" + std::to_string(i) + ".jpg") == "picture" ? "-" : "X";
        }
        return filled;
    }

    // `count` photographs of different colours.
    std::vector<std::string> Photos(int count) {
        std::vector<std::string> made;
        for (int i = 1; i <= count; ++i) {
            PictureSurface photo;
            // The colours are 0x202020, 0x404040 and so on, so the files differ and a capture can
            // be traced to its photograph. Up to seven fit, as 7 * 0x20 is 0xE0, while an eighth
            // would carry into the next byte.
            photo.Create(64, 48, 0x202020u * static_cast<uint32_t>(i));
            made.push_back(photos.File("IMG_000" + std::to_string(i) + ".JPG"));
            EXPECT_TRUE(WritePictureFile(made.back(), photo, 90));
        }
        return made;
    }
};

// The first photograph goes to the current slot and the others follow only while moving on is
// enabled and slots are left. A status line appears only when some were left out: starting at slot
// 2 of 4, three photographs fill two slots and the line says 2 of 3.
TEST_F(FileDropTest, DroppedPhotographsFillSlotsOnlyAsShotsWould) {
    struct Case {
        const char* name;
        int autoForward;
        int current;
        int photos;
        std::string filled;
        std::vector<std::string> status;
    };
    const Case cases[] = {
        {"one photograph", 1, 1, 1, "-X--", {}},
        {"several with continuous shooting", 1, 1, 2, "-XX-", {}},
        {"several without continuous shooting",
         0,
         1,
         3,
         "-X--",
         {"ドロップされた写真3枚のうち1枚を画像に取り込みました"}},
        {"more than the page has slots left",
         1,
         2,
         3,
         "--XX",
         {"ドロップされた写真3枚のうち2枚を画像に取り込みました"}},
    };
    for (const Case& c : cases) {
        OpenPage(4);
        view.statusLines.clear();
        ws.controller.AutoForward = c.autoForward;
        ws.GoToSlot(c.current);
        const std::vector<std::string> dropped = Photos(c.photos);
        ASSERT_TRUE(ws.TakesDroppedFiles(dropped)) << c.name;
        ws.OpenDroppedFiles(dropped);
        EXPECT_EQ(Filled(), c.filled) << c.name;
        EXPECT_TRUE(prompter.shown.empty()) << c.name;
        EXPECT_EQ(view.statusLines, c.status) << c.name;
        // Each photograph is the capture file of the slot it went into.
        for (int i = 0; i < c.photos; ++i) {
            const int slot = c.current + i;
            if (slot >= 4 || c.filled[static_cast<size_t>(slot)] != 'X') continue;
            char capture[64];
            std::snprintf(capture, sizeof capture, "capture/20120315_101530_%04d.JPG", slot + 1);
            EXPECT_EQ(home.Read(capture),
                      photos.Read(fs::path(dropped[static_cast<size_t>(i)]).filename().string()))
                << c.name << " " << capture;
        }
    }
}

// The first photograph stays imported and the third, though good, is not tried. The user sees both
// the message for the broken file and the status line with the count.
TEST_F(FileDropTest, APhotographThatCannotBeReadEndsTheDrop) {
    OpenPage(3);
    ws.controller.AutoForward = 1;
    std::vector<std::string> dropped = Photos(3);
    dropped[1] = photos.Write("broken.jpg", "not a picture");
    ws.OpenDroppedFiles(dropped);
    EXPECT_EQ(Filled(), "X--");
    EXPECT_EQ(prompter.Ids(), std::vector<int>{137});
    EXPECT_EQ(view.statusLines,
              std::vector<std::string>{"ドロップされた写真3枚のうち1枚を画像に取り込みました"});
}

TEST_F(FileDropTest, APageInTheDropIsOpenedAloneAfterTheQuestion) {
    OpenPage(2);
    const std::string other = site.Write("other.html",
                                         "<img src=a.jpg><img src=b.jpg>"
                                         "<img src=c.jpg>\n");
    const std::string third = site.Write("third.htm", "<img src=a.jpg>\n");
    // The photograph comes first in the list, yet the first page decides what happens. Three slots
    // after Yes mean other.html was opened, since third.htm has one.
    const std::vector<std::string> drop{Photos(1)[0], other, third};
    ASSERT_TRUE(ws.TakesDroppedFiles(drop));

    prompter.answers = {MessageAnswer::No};
    ws.OpenDroppedFiles(drop);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{166});
    EXPECT_EQ(ws.openPage.SlotCount, 2);

    prompter.shown.clear();
    prompter.answers = {MessageAnswer::Yes};
    ws.OpenDroppedFiles(drop);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{166});
    EXPECT_EQ(ws.openPage.SlotCount, 3);
    EXPECT_EQ(ws.openPage.SlotPaths[0], site.File("a.jpg"));
    // The photograph went into neither page.
    EXPECT_EQ(site.Read("s1.jpg"), "picture");
    EXPECT_EQ(site.Read("s2.jpg"), "picture");
    EXPECT_FALSE(fs::exists(home.File("capture/20120315_101530_0001.JPG")));
}

TEST_F(FileDropTest, OtherFilesAreNotTaken) {
    OpenPage(2);
    // The name looks like a picture, but opening a pipe that has no writer would block. The kind
    // of file must be checked before its content is read, or this test would hang.
    ASSERT_EQ(mkfifo(photos.File("pipe.jpg").c_str(), 0600), 0);
    fs::create_directory(photos.File("folder.jpg"));
    fs::create_directory(photos.File("site.html"));
    for (const std::string& path :
         {photos.Write("notes.txt", "text"), photos.Write("photo.jpg.txt", "text"),
          photos.Write("README", "text"), photos.File("missing.jpg"), photos.File("pipe.jpg"),
          photos.File("folder.jpg"), photos.File("site.html")}) {
        EXPECT_FALSE(ws.TakesDroppedFiles({path})) << path;
        ws.OpenDroppedFiles({path});
        EXPECT_TRUE(prompter.shown.empty()) << path;
        EXPECT_EQ(ws.openPage.SlotCount, 2) << path;
        EXPECT_EQ(Filled(), "--") << path;
    }
    EXPECT_FALSE(ws.TakesDroppedFiles({}));
}

// Unlike the open dialog, which answers a picture without a page with message 138, a drop of one
// is ignored silently. A page is still welcome, as it needs nothing open.
TEST_F(FileDropTest, APhotographNeedsAnOpenPage) {
    const std::vector<std::string> dropped = Photos(1);
    EXPECT_FALSE(ws.TakesDroppedFiles(dropped));
    ws.OpenDroppedFiles(dropped);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(ws.TakesDroppedFiles({site.Write("page.htm", "<img src=a.jpg>\n")}));
}

// The content "x" fits no format, so the name alone decides in the first table. Case does not
// matter, only the last extension counts, as in k.jpg.txt, and a beginning such as .jp is not
// enough.
TEST(DroppedFileKindTest, KnownByTheExtensionOfARegularFile) {
    const TempFolder folder;
    struct Case {
        const char* name;
        DroppedFile kind;
    };
    const Case cases[] = {
        {"a.jpg", DroppedFile::kPicture},   {"b.JPG", DroppedFile::kPicture},
        {"c.jpeg", DroppedFile::kPicture},  {"d.Jpe", DroppedFile::kPicture},
        {"e.jfif", DroppedFile::kPicture},  {"f.htm", DroppedFile::kPage},
        {"g.HTML", DroppedFile::kPage},     {"h.mht", DroppedFile::kPage},
        {"i.mhtml", DroppedFile::kPage},    {"j.txt", DroppedFile::kOther},
        {"k.jpg.txt", DroppedFile::kOther}, {"l.jp", DroppedFile::kOther},
        {"m", DroppedFile::kOther},         {"n.", DroppedFile::kOther},
        {"o.png", DroppedFile::kPicture},   {"p.TIFF", DroppedFile::kPicture},
        {"q.heic", DroppedFile::kPicture},  {"r.NEF", DroppedFile::kPicture},
        {"s.dng", DroppedFile::kPicture},   {"t.cr3", DroppedFile::kPicture},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(KindOfDroppedFile(folder.Write(c.name, "x")), c.kind) << c.name;
    }
    // A photograph whose name tells nothing is known by its content; a page's name wins.
    const struct {
        const char* name;
        // Contents with zero bytes in the middle are built with an explicit length, since a plain
        // literal ends at its first zero. The HEIC start is 24 bytes, matching its size byte 0x18,
        // and its literal is split there because the f of ftyp would be read as another hex digit.
        std::string content;
        DroppedFile kind;
    } byContent[] = {
        {"from-phone",
         std::string("\0\0\0\x18"
                     "ftypheic\0\0\0\0mif1heic",
                     24),
         DroppedFile::kPicture},
        {"scan.dat", "\x89PNG\r\n\x1A\n\0\0\0\rIHDR", DroppedFile::kPicture},
        {"retouched", std::string("II*\0\x08\0\0\0", 8), DroppedFile::kPicture},
        {"camera.bin", "\xFF\xD8\xFF\xE1", DroppedFile::kPicture},
        {"page.htm", "\xFF\xD8\xFF\xE1", DroppedFile::kPage},
        {"bitmap", "BM\0\0\0\0", DroppedFile::kOther},
        {"notes", "ftyp but not at its place", DroppedFile::kOther},
    };
    for (const auto& c : byContent) {
        EXPECT_EQ(KindOfDroppedFile(folder.Write(c.name, c.content)), c.kind) << c.name;
    }
    // The dot belongs to the folder's name. Searching the whole path for the last dot would find
    // the extension "jpg/plain", which begins like a picture's.
    fs::create_directory(folder.File("dotted.jpg"));
    EXPECT_EQ(KindOfDroppedFile(folder.Write("dotted.jpg/plain", "x")), DroppedFile::kOther);
}

}  // namespace
