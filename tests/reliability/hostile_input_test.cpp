// Inputs meant to break the program: each ends in its message, and the files that were there
// before are left as they were.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>

#include "base/atomic_file.h"
#include "camera/canon_sdk_loader.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "support/device_node.h"
#include "support/fake_dialogs.h"
#include "support/full_disk.h"
#include "support/time_limit.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

PictureSurface Plain(int width, int height, uint32_t colour) {
    PictureSurface picture;
    picture.Create(width, height, colour);
    return picture;
}

// Overwrites four bytes, lowest first: 4800 (0x12C0) becomes C0 12 00 00. The string must already
// reach to `at + 3`.
void PutLittleEndian(std::string& bytes, size_t at, uint32_t value) {
    for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<char>(value >> (8 * i));
}

// Looks for the mark anywhere in a name, but only directly in this folder, not in folders below
// it.
bool AnyTemporaryIn(const std::string& folder) {
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(kTemporaryMark) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// A page of four slots whose pictures exist, loaded, with slot 1 current.
class HostileInputTest : public PageFixture {
  protected:
    HostileInputTest() {
        for (int i = 1; i <= 4; ++i) {
            WritePictureFile(site.File("s" + std::to_string(i) + ".jpg"), Plain(48, 36, 0x808080),
                             90);
        }
        // EXPECT rather than ASSERT, because GoogleTest's fatal assertions return from the
        // function and cannot be used in a constructor.
        EXPECT_TRUE(Load("<img src=s1.jpg><img src=s2.jpg>\n<img src=s3.jpg><img src=s4.jpg>\n"));
        // Read after loading, so the tests compare against the file as the loaded page left it.
        slotBefore = site.Read("s1.jpg");
        // Messages from loading the fixture's page would otherwise mix with those a test expects.
        prompter.shown.clear();
    }

    // The slot pictures are the ones written before.
    void ExpectSlotsUnchanged() {
        EXPECT_EQ(site.Read("s1.jpg"), slotBefore);
        // A temporary file still here would mean that a failed write did not clean up after
        // itself.
        EXPECT_FALSE(AnyTemporaryIn(site.Path()));
    }

    std::string slotBefore;
};

TEST_F(HostileInputTest, PageOfAHundredMegabytesWithoutPictures) {
    std::string page = "<html><head></head><body>\n";
    // With its tag and newline a line takes 1003 bytes, so the loop adds 99,701 of them to pass
    // the hundred million.
    const std::string line(999, 'x');
    while (page.size() < 100'000'000) page += "<p>" + line + "\n";
    EXPECT_TRUE(Load(page + "</body></html>\n"));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{141});
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, PageWhoseEveryLineIsAPicture) {
    std::string page;
    for (int i = 1; i <= 10'000; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        // The files exist but are empty, so the page must load without a message although no
        // picture can be read from them.
        site.Write(name, "");
        page += "<img src=\"" + name + "\">\n";
    }
    ASSERT_TRUE(Load(page));
    EXPECT_EQ(ws.openPage.SlotCount, 10'000);
    EXPECT_TRUE(prompter.shown.empty());
    // The ids count from 1, so the last of the 10,000 slots carries the number 10000.
    EXPECT_NE(WorkingPage().find("id=\"VEXTRONA_10000\""), std::string::npos);
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, PageNestedTwentyThousandDeep) {
    // Neither the parser's error list nor the walk over the page grows with the depth's square
    // or the stack.
    std::string page;
    // Two elements a turn and no end tags, so the picture sits below 40,000 open elements.
    for (int i = 0; i < 20'000; ++i) page += "<div><span>";
    ASSERT_TRUE(Load(page + "<img src=\"s1.jpg\">"));
    EXPECT_EQ(ws.openPage.SlotCount, 1);
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, PagesNestedAHundredThousandDeep) {
    // The parser's work grows with the depth: each way of nesting this deep would take it
    // many seconds. The pictures still count, the hidden ones still do not.
    const auto repeated = [](const std::string& piece, int times) {
        std::string text;
        for (int i = 0; i < times; ++i) text += piece;
        return text;
    };
    struct Case {
        std::string page;
        int slots;
    };
    // Images inside `template` and `noscript` are not slots, nor is a background picture, so those
    // cases expect 1 although two files are named. In `<div><table><td></div>` the end tag cannot
    // close a div outside its cell, so every repeat still nests deeper.
    const Case cases[] = {
        {repeated("<div>", 100'000) + "<img src=s1.jpg>", 1},
        {repeated("<div><span>", 50'000) + "<img src=s1.jpg><img src=s2.jpg>", 2},
        {repeated("<table><td>", 25'000) + "<img src=s1.jpg>", 1},
        {repeated("<li><ul>", 50'000) + "<img src=s1.jpg>", 1},
        {repeated("<div><table><td></div>", 25'000) + "<img src=s1.jpg>", 1},
        {repeated("<i>", 1000) + "<template>" + repeated("<div>", 100'000) +
             "<img src=s2.jpg></template><img src=s1.jpg>",
         1},
        {repeated("<b>", 1000) + "<noscript>" + repeated("<div>", 100'000) +
             "<img src=s2.jpg></noscript><img src=s1.jpg>",
         1},
        {repeated("<div>", 20'000) + "<div style=\"background:url(s2.jpg)\"></div>" +
             repeated("</div>", 20'000) + "<img src=s1.jpg>",
         1},
    };
    for (const Case& test : cases) {
        ASSERT_TRUE(Load(test.page)) << test.page.substr(0, 30);
        EXPECT_EQ(ws.openPage.SlotCount, test.slots) << test.page.substr(0, 30);
        // The count alone would not notice a hidden s2.jpg taken in place of s1.jpg.
        EXPECT_EQ(ws.openPage.SlotPaths[0], site.File("s1.jpg")) << test.page.substr(0, 30);
        prompter.shown.clear();
    }
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, PhotographsThatLieAboutTheirSize) {
    // Written once as JPEG and once as BMP; the valid bytes are then altered, one lie to a case.
    const PictureSurface photo = Plain(64, 48, 0x2060A0);
    std::string jpeg;
    {
        const std::string path = site.File("photo.jpg");
        ASSERT_TRUE(WritePictureFile(path, photo, 90));
        jpeg = site.Read("photo.jpg");
    }
    std::string bmp;
    {
        const std::string path = site.File("photo.bmp");
        ASSERT_TRUE(WritePictureFile(path, photo, 90));
        bmp = site.Read("photo.bmp");
    }
    // The frame header of a baseline JPEG: FF C0, length, precision, height, width.
    const size_t frame = jpeg.find("\xFF\xC0");
    ASSERT_NE(frame, std::string::npos);
    // The marker and the length take two bytes each and the precision one, so the height starts at
    // 5 and the width at 7. Four FF bytes make both 65535.
    std::string hugeJpeg = jpeg;
    hugeJpeg.replace(frame + 5, 4, "\xFF\xFF\xFF\xFF");

    struct Case {
        const char* name;
        std::string bytes;
        // The file size field is not what the rows are read by: with every row there the
        // picture is read whatever it says.
        bool readable = false;
    };
    // Works on a copy of the valid file, so the lies do not add up from case to case.
    const auto bmpWith = [&](size_t at, uint32_t value) {
        std::string lie = bmp;
        PutLittleEndian(lie, at, value);
        return lie;
    };
    // In a BMP the file size is at offset 2, the start of the rows at 10, the width at 18 and the
    // height at 22. The true size is 64 by 48, so 4800 and 6400 claim a hundred times the rows or
    // columns present. 0x80000000 is the lowest signed 32-bit height, whose positive counterpart
    // does not fit in 32 bits. The first 54 bytes are the headers without a single row.
    const Case cases[] = {
        {"announces65535x65535.jpg", hugeJpeg},
        {"taller.bmp", bmpWith(22, 4800)},
        {"wider.bmp", bmpWith(18, 6400)},
        {"huge.bmp", bmpWith(18, 0x7FFFFFFF)},
        {"negative.bmp", bmpWith(22, 0x80000000)},
        {"claimsSmallFile.bmp", bmpWith(2, 54), true},
        {"claimsHugeFile.bmp", bmpWith(2, 0xFFFFFFFF), true},
        {"rowsBeyondTheEnd.bmp", bmpWith(10, 0x7FFFFFF0)},
        {"header.bmp", bmp.substr(0, 54)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prompter.shown.clear();
        ws.openPage.CurrentSlot = 0;
        const std::string path = site.Write(c.name, c.bytes);
        const bool imported = ws.ImportSlotPicture(path, false);
        EXPECT_EQ(imported, c.readable);
        // A readable file has replaced s1.jpg, so the grey picture is written and loaded again;
        // the later cases compare with its bytes and its 48 by 36 size.
        if (imported) {
            WritePictureFile(site.File("s1.jpg"), Plain(48, 36, 0x808080), 90);
            ws.LoadSlotPicture();
            continue;
        }
        EXPECT_EQ(prompter.Ids(), std::vector<int>{137});
        // A refused file must leave the slot picture in memory as it was, not just the one on
        // disk.
        EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
                  std::make_tuple(48, 36));
        ExpectSlotsUnchanged();
    }
}

TEST_F(HostileInputTest, CaptureFolderOnAFullDisk) {
    const std::string photo = site.File("photo.jpg");
    ASSERT_TRUE(WritePictureFile(photo, Plain(640, 480, 0x2060A0), 95));
    const std::string capture = ws.CaptureFileName();
    const std::string captureBefore = "an earlier capture";
    // ProgramHome::Write is given a path relative to the home folder. The earlier capture is there
    // to show whether a failed copy damages it.
    home.Write(fs::path(capture).lexically_relative(home.Path()).string(), captureBefore);
    FakeDialogs dialogs;
    dialogs.chosen = photo;
    ws.ports.dialogs = &dialogs;
    // Half the photograph's size lets the copy begin and then fail partway, the case in which a
    // damaged or temporary file could stay behind.
    const auto limit = static_cast<rlim_t>(fs::file_size(photo) / 2);

    // The copy into the capture folder cannot be written: message 146, nothing imported.
    EXPECT_TRUE(RunOnFullDisk(limit, [&] {
        ws.OpenPageOrPicture();
        // Compared inside the call: the next call expects 138 alone although nothing is cleared in
        // between.
        return prompter.Ids() == std::vector<int>{146};
    }));
    EXPECT_EQ(home.Read(fs::path(capture).lexically_relative(home.Path()).string()), captureBefore);
    EXPECT_FALSE(AnyTemporaryIn(home.File("capture")));
    ExpectSlotsUnchanged();

    // A slot picture that cannot be written: message 138.
    EXPECT_TRUE(RunOnFullDisk(100, [&] {
        return !ws.ImportSlotPicture(photo, false) && prompter.Ids() == std::vector<int>{138};
    }));
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, TemplateThatCopiesItselfOrTheNewPage) {
    TempFolder templates;
    struct Case {
        const char* name;
        // The template's folder: the site's or one of its own.
        bool templateInSite;
        const char* marked;
    };
    // The marked name can lead to the template itself or to the page being written, and a plain
    // copy could then overwrite either one.
    const Case cases[] = {
        {"the template, beside it", true, "t.htm"},
        {"the template, from its own folder", false, "t.htm"},
        {"the new page", false, "new.htm"},
        {"the new page, beside the template", true, "new.htm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder& folder = c.templateInSite ? site : templates;
        // For "t.htm" the template reads `<a href="<VEXTRONA_FILE>t.htm</x>">`; the written page
        // keeps only the name between the marks.
        const std::string text = std::string("<a href=\"<VEXTRONA_FILE>") + c.marked + "</x>\">\n";
        ws.newPage.TemplatePath = folder.Write("t.htm", text);
        // If the marked file were copied from the template's folder after the page is written,
        // this text would replace the new page.
        templates.Write("new.htm", "another page");
        site.Write("new.htm", "the old page");
        prompter.shown.clear();
        std::string pattern;
        EXPECT_TRUE(ws.WriteTemplatePage(site.File("new.htm"), pattern, 1));
        EXPECT_EQ(prompter.Ids(), std::vector<int>{163});
        // Shows that the new page replaced the old one, that the marks are gone and that the line
        // now ends in CR LF.
        EXPECT_EQ(site.Read("new.htm"), std::string("<a href=\"") + c.marked + "\">\r\n");
        EXPECT_EQ(folder.Read("t.htm"), text);
        EXPECT_EQ(templates.Read("new.htm"), "another page");
        // With the template in its own folder, a t.htm in the site could only be an unwanted copy.
        EXPECT_EQ(std::filesystem::exists(site.File("t.htm")), c.templateInSite);
        ExpectSlotsUnchanged();
        // The site outlives the case, so a t.htm left there would spoil the existence check of the
        // next one.
        std::filesystem::remove(ws.newPage.TemplatePath);
    }
}

// Each of these would once wait for ever or read without end: every case runs in a child
// that is ended after a time, so that a wait that came back fails instead of holding the suite.
constexpr unsigned kSecondsForAnyCase = 10;

TEST_F(HostileInputTest, NamedPipeAsASlotPictureOfAPageThatIsLoaded) {
    // Opening a pipe for reading normally waits for a writer, and none ever comes here.
    ASSERT_EQ(mkfifo(site.File("pipe.jpg").c_str(), 0600), 0);
    // The child's memory is lost when it ends, so messages and workspace state are checked inside
    // the lambda and only its verdict comes back. Files can be checked afterwards as well.
    EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
        // The pipe is the first slot: loading the page reads its picture.
        return Load("<img src=pipe.jpg><img src=s2.jpg>\n") && ws.openPage.SlotCount == 2 &&
               ws.slotPicture.Slot.width == ws.pictureSettings.DefaultWidth &&
               ws.slotPicture.Slot.RowFromTop(0)[0] == 255 && prompter.shown.empty() &&
               fs::status(site.File("pipe.jpg")).type() == fs::file_type::fifo;
    }));
    ExpectSlotsUnchanged();
}

TEST_F(HostileInputTest, PipesAndDevicesAsPhotographsAreRefusedAtOnce) {
    ASSERT_EQ(mkfifo(site.File("pipe.jpg").c_str(), 0600), 0);
    // The name looks like a photograph's, but the link leads to a device that can be read without
    // end.
    fs::create_symlink("/dev/urandom", site.File("random.jpg"));
    const std::string capture = ws.CaptureFileName();
    const std::string captureBefore = "an earlier capture";
    home.Write(fs::path(capture).lexically_relative(home.Path()).string(), captureBefore);
    for (const std::string& photo : {site.File("pipe.jpg"), site.File("random.jpg"),
                                     std::string("/dev/urandom"), std::string("/dev/zero")}) {
        SCOPED_TRACE(photo);
        prompter.shown.clear();
        // Imported as a camera's capture, or opened as the user's photograph, which is read
        // before anything is copied: 137 both times.
        EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
            // The two calls must bring one message apiece, hence 137 twice.
            const bool imported = ws.ImportSlotPicture(photo, false);
            const bool opened = ws.OpenPicture(photo);
            return !imported && !opened && prompter.Ids() == std::vector<int>{137, 137};
        }));
        EXPECT_EQ(home.Read(fs::path(capture).lexically_relative(home.Path()).string()),
                  captureBefore);
        EXPECT_FALSE(AnyTemporaryIn(home.File("capture")));
        ExpectSlotsUnchanged();
    }
}

TEST_F(HostileInputTest, NamedPipeAsATemplateOrItsMarkedFile) {
    TempFolder templates;
    ASSERT_EQ(mkfifo(templates.File("style.css").c_str(), 0600), 0);
    ASSERT_EQ(mkfifo(templates.File("pipe.htm").c_str(), 0600), 0);
    ws.newPage.TemplatePath =
        templates.Write("t.htm", "<link href=\"<VEXTRONA_FILE>style.css</VEXTRONA_FILE>\">\n");
    // The page itself is written with the bare name; only the copy of the pipe beside it is left
    // out, which message 163 reports.
    EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
        std::string pattern;
        const bool written = ws.WriteTemplatePage(site.File("new.htm"), pattern, 1);
        return written && prompter.Ids() == std::vector<int>{163} &&
               site.Read("new.htm") == "<link href=\"style.css\">\r\n" &&
               !fs::exists(site.File("style.css")) && !AnyTemporaryIn(site.Path());
    }));
    // Now the template itself is the pipe: nothing may be written, neither the page nor a
    // temporary file.
    ws.newPage.TemplatePath = templates.File("pipe.htm");
    EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
        std::string pattern;
        return !ws.WriteTemplatePage(site.File("other.htm"), pattern, 1) &&
               !fs::exists(site.File("other.htm")) && !AnyTemporaryIn(site.Path());
    }));
}

TEST_F(HostileInputTest, NamedPipeAsThePage) {
    ASSERT_EQ(mkfifo(site.File("page.htm").c_str(), 0600), 0);
    EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
        // The refused page leaves the fixture's page open, with its four slots.
        return !ws.LoadPage(site.File("page.htm"), true) &&
               prompter.Ids() == std::vector<int>{130} && ws.openPage.SlotCount == 4;
    }));
}

TEST(HostileSettingsTest, NamedPipeOrDeviceAsTheSettingsFile) {
    for (const bool device : {false, true}) {
        SCOPED_TRACE(device ? "a device like /dev/zero" : "named pipe");
        ProgramHome home;
        const std::string path = home.File("vextrona.ini");
        if (device) {
            // A write through the link would replace what it leads to: a device of our own.
            if (!MakeZeroDevice(home.File("zero"))) continue;
            fs::create_symlink(home.File("zero"), path);
        } else {
            ASSERT_EQ(mkfifo(path.c_str(), 0600), 0);
        }
        // The workspace is built and shut down inside the limit, because the settings file may be
        // touched at either end.
        EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [&] {
            FakePrompter prompter;
            Workspace ws(Ports{.prompter = &prompter});
            ws.InitPictureSurfaces();
            // The values a workspace has when no settings can be read.
            const bool defaults = ws.capture.CaptureType == -1 && ws.controller.AutoForward == 1 &&
                                  ws.pictureSettings.DefaultWidth == 480 &&
                                  ws.pictureSettings.QualityIndex == 1;
            ws.ShutDown();
            // Checked after ShutDown, so start and end together may bring only one message.
            return defaults && prompter.Ids() == std::vector<int>{201};
        }));
        // symlink_status does not follow the link, so a link or pipe replaced by an ordinary file
        // would show.
        EXPECT_EQ(fs::symlink_status(path).type(),
                  device ? fs::file_type::symlink : fs::file_type::fifo);
        if (device) {
            EXPECT_TRUE(fs::is_character_file(home.File("zero")));
        }
    }
}

TEST(HostileCameraTest, NamedPipeOrDeviceAsTheCanonSdk) {
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("EDSDK.so").c_str(), 0600), 0);
    for (const std::string& sdk : {folder.File("EDSDK.so"), std::string("/dev/zero")}) {
        SCOPED_TRACE(sdk);
        // Set before the child starts, which inherits it, and removed afterwards so that later
        // tests do not see it.
        setenv("VEXTRONA_CANON_SDK", sdk.c_str(), 1);
        EXPECT_TRUE(RunWithinSeconds(kSecondsForAnyCase, [] { return LoadCanonSdk() == nullptr; }));
        unsetenv("VEXTRONA_CANON_SDK");
    }
}

TEST(HostileSettingsTest, SettingsFileThatIsAFolder) {
    ProgramHome home;
    fs::create_directory(home.File("vextrona.ini"));
    FakePrompter prompter;
    Workspace ws(Ports{.prompter = &prompter});
    EXPECT_EQ(ws.capture.CaptureType, -1);
    EXPECT_EQ(ws.controller.AutoForward, 1);
    EXPECT_FALSE(ws.Settings().WriteText("PICTURE", "FIX_RATIO", "0"));
    ws.ShutDown();
    EXPECT_TRUE(fs::is_directory(home.File("vextrona.ini")));
    // A failed write must not leave a temporary file inside the folder either.
    EXPECT_TRUE(fs::is_empty(home.File("vextrona.ini")));
    // Told once, naming the file, however many writes fail.
    ASSERT_EQ(prompter.Ids(), std::vector<int>{201});
    EXPECT_NE(prompter.shown[0].text.find(home.File("vextrona.ini")), std::string::npos);
}

TEST(HostileSettingsTest, UnreadableSettingsFileIsNeitherReadNorReplaced) {
    ProgramHome home;
    // Both values differ from the defaults of -1 and 1, so a workspace that did read the file
    // would show it.
    const std::string content = "[CAPTURE]\r\nCAPTURE_TYPE=0\r\nAUTO_FORWARD=0\r\n";
    const std::string path = home.Write("vextrona.ini", content);
    // Mode 0200 lets the owner write but not read. With the folder open to everyone a replacement
    // file could be created, so the refusal to write has to come from the unreadable file. Root
    // ignores these modes, hence the unprivileged run.
    chmod(path.c_str(), 0200);
    chmod(home.Path().c_str(), 0777);
    EXPECT_TRUE(RunUnprivileged([&] {
        const Workspace ws(Ports{});
        return ws.capture.CaptureType == -1 && ws.controller.AutoForward == 1 &&
               !ws.Settings().WriteText("PICTURE", "FIX_RATIO", "0");
    }));
    // Makes the file readable again so that its content can be compared.
    chmod(path.c_str(), 0600);
    EXPECT_EQ(home.Read("vextrona.ini"), content);
}

}  // namespace
