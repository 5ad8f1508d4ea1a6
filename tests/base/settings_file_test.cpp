/*
 * Checks reading and writing of a settings file of sections and key=value lines, from single
 * values up to the way the file is replaced on disk. Two tables drive the parsing and editing
 * cases: one compares values read as number and as text, the other the whole file before and after
 * a write. The later tests cover refused values, failed writes and their callback, links, and
 * files that must not be read. Many of them write through one object and then read through it or
 * from disk to show what was kept.
 */
#include "base/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <vector>

#include "support/device_node.h"
#include "support/temp_folder.h"
#include "support/time_limit.h"
#include "support/unprivileged.h"

namespace {

// One lookup with two expectations, because the same value is read both as a number and as text.
struct ReadCase {
    const char* name;
    const char* content;
    const char* section;
    const char* key;
    int expectedInt;
    const char* expectedText;
};

// Found by the test library through argument lookup; a failure then shows the case name instead of
// the bytes of the struct.
void PrintTo(const ReadCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(SettingsReadTest, ReadsLikeAProfileFile) {
    const ReadCase& c = GetParam();
    TempFolder folder;
    const SettingsFile settings(folder.Write("vextrona.ini", c.content));
    // No case has 77 or dflt as a value in its file, so either one in a result shows that the
    // default was used.
    EXPECT_EQ(settings.ReadInt(c.section, c.key, 77), c.expectedInt);
    EXPECT_EQ(settings.ReadText(c.section, c.key, "dflt", 260), c.expectedText);
}

// A number is read from the start of the value: 42abc gives 42 and abc gives 0, not the default.
// An empty value gives the default as a number but stays empty as text. In the garbage case [P has
// no closing bracket and opens no section, so K=9 is not found. A lone carriage return ends a line
// just as a line feed does. The case names become parts of test names and may hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsReadTest,
    ::testing::Values(
        ReadCase{"Plain", "[CAPTURE]\nCAPTURE_TYPE=2\n", "CAPTURE", "CAPTURE_TYPE", 2, "2"},
        ReadCase{"CrLf", "[CAPTURE]\r\nCAPTURE_TYPE=3\r\n", "CAPTURE", "CAPTURE_TYPE", 3, "3"},
        ReadCase{"Negative", "[CAPTURE]\nCAPTURE_TYPE=-1\n", "CAPTURE", "CAPTURE_TYPE", -1, "-1"},
        ReadCase{"LeadingNumber", "[P]\nK=  42abc\n", "P", "K", 42, "42abc"},
        ReadCase{"NonNumeric", "[P]\nK=abc\n", "P", "K", 0, "abc"},
        ReadCase{"EmptyValueIsDefault", "[P]\nK=\n", "P", "K", 77, ""},
        ReadCase{"NamesIgnoreCase", "[picture]\nfix_ratio=0\n", "PICTURE", "FIX_RATIO", 0, "0"},
        ReadCase{"BlanksAndQuotes", "[W]\n  NAME  =  \"a b\"  \n", "W", "NAME", 0, "a b"},
        ReadCase{"MissingSection", "[OTHER]\nK=5\n", "P", "K", 77, "dflt"},
        ReadCase{"KeyOfAnotherSection", "[A]\nK=5\n[B]\nX=1\n", "B", "K", 77, "dflt"},
        ReadCase{"Garbage", "\x01\x02 ]]==[[\n=\n[P\nK=9\n", "P", "K", 77, "dflt"},
        ReadCase{"ByteOrderMark", "\xEF\xBB\xBF[P]\nK=4\n", "P", "K", 4, "4"},
        ReadCase{"NoFinalLineEnd", "[P]\nK=12", "P", "K", 12, "12"},
        ReadCase{"LoneCrAtTheEnd", "[PICTURE]\r\nDEFAULT_WIDTH=\r", "PICTURE", "DEFAULT_WIDTH", 77,
                 ""},
        ReadCase{"CrBeforeCrLf", "[P]\r\nK=abc\r\r\n", "P", "K", 0, "abc"},
        ReadCase{"LoneCrEndsALine", "[P]\rK=5\rX=1\n", "P", "K", 5, "5"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SettingsFileTest, MissingFileGivesDefaults) {
    TempFolder folder;
    const SettingsFile settings(folder.File("vextrona.ini"));
    EXPECT_EQ(settings.ReadInt("CAPTURE", "CAPTURE_TYPE", -1), -1);
    EXPECT_EQ(settings.ReadText("PICTURE", "QUALITY_LIST", "10,30,60,80", 260), "10,30,60,80");
}

TEST(SettingsFileTest, TextIsCutToTheBufferSize) {
    TempFolder folder;
    const SettingsFile settings(
        folder.Write("s.ini", "[P]\nFONT_NAME=" + std::string(40, 'x') + "\n"));
    // The size counts a terminator as a C buffer would, so 32 leaves room for 31 of the 40
    // characters.
    EXPECT_EQ(settings.ReadText("P", "FONT_NAME", "", 32), std::string(31, 'x'));
}

// The before and after texts are complete files, so a change to an unrelated line, a comment or a
// line end fails the case too.
struct WriteCase {
    const char* name;
    const char* before;
    const char* section;
    const char* key;
    const char* value;
    const char* after;
};

void PrintTo(const WriteCase& c, std::ostream* out) {
    *out << c.name;
}

class SettingsWriteTest : public ::testing::TestWithParam<WriteCase> {};

TEST_P(SettingsWriteTest, ChangesOneLineAndKeepsTheRest) {
    const WriteCase& c = GetParam();
    TempFolder folder;
    const SettingsFile settings(folder.Write("vextrona.ini", c.before));
    ASSERT_TRUE(settings.WriteText(c.section, c.key, c.value));
    EXPECT_EQ(folder.Read("vextrona.ini"), c.after);
}

// A replaced line takes the caller's spelling of the key, so JPEG_QUALITY=1 becomes
// jpeg_quality=3. A new key goes before the blank line that closes its section, and a new section
// goes at the end, after a missing final line end has been supplied. Added lines use the line end
// the file already has. Where the last line ends in a lone carriage return, only a line feed is
// added, since a full pair would leave two carriage returns in a row.
INSTANTIATE_TEST_SUITE_P(
    Cases, SettingsWriteTest,
    ::testing::Values(
        WriteCase{"ReplaceKeepsCommentsAndOrder",
                  "; mine\n[CAPTURE]\nCAPTURE_TYPE=1\nAUTO_FORWARD=1\n\n[PICTURE]\nFIX_RATIO=1\n",
                  "PICTURE", "FIX_RATIO", "0",
                  "; mine\n[CAPTURE]\nCAPTURE_TYPE=1\nAUTO_FORWARD=1\n\n[PICTURE]\nFIX_RATIO=0\n"},
        WriteCase{"ReplaceKeepsCrLf", "[PICTURE]\r\nJPEG_QUALITY=1\r\nX=2\r\n", "PICTURE",
                  "jpeg_quality", "3", "[PICTURE]\r\njpeg_quality=3\r\nX=2\r\n"},
        WriteCase{"AddToSectionBeforeNextOne", "[PICTURE]\nA=1\n\n[WEB]\nB=2\n", "PICTURE",
                  "JPEG_QUALITY", "2", "[PICTURE]\nA=1\nJPEG_QUALITY=2\n\n[WEB]\nB=2\n"},
        WriteCase{"AddSectionAtEnd", "[WEB]\nB=2", "PREVIOUS", "START_TIME", "20120315_101530",
                  "[WEB]\nB=2\n[PREVIOUS]\nSTART_TIME=20120315_101530\n"},
        WriteCase{"NewFile", "", "CAPTURE", "AUTO_FORWARD", "0", "[CAPTURE]\nAUTO_FORWARD=0\n"},
        WriteCase{"AddKeepsCrLf", "[PICTURE]\r\nA=1\r\n\r\n[WEB]\r\nB=2\r\n", "PICTURE",
                  "JPEG_QUALITY", "2",
                  "[PICTURE]\r\nA=1\r\nJPEG_QUALITY=2\r\n\r\n[WEB]\r\nB=2\r\n"},
        WriteCase{"AddSectionKeepsCrLf", "[WEB]\r\nB=2\r\n", "PREVIOUS", "HTML_PATH", "/s/a.htm",
                  "[WEB]\r\nB=2\r\n[PREVIOUS]\r\nHTML_PATH=/s/a.htm\r\n"},
        WriteCase{"ReplaceBeforeALoneCr", "[PREVIOUS]\r\nHTML_PATH=\r", "PREVIOUS", "HTML_PATH",
                  "/s/a.htm", "[PREVIOUS]\r\nHTML_PATH=/s/a.htm\r"},
        WriteCase{"AddAfterALoneCrGetsOnlyLf", "[PREVIOUS]\r\nHTML_PATH=\r", "PREVIOUS",
                  "START_TIME", "20120315_101530",
                  "[PREVIOUS]\r\nHTML_PATH=\r\nSTART_TIME=20120315_101530\r\n"}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(SettingsFileTest, WriteToAFolderThatCannotBeWrittenIsLost) {
    TempFolder folder;
    const std::string path = folder.Write("vextrona.ini", "[P]\nK=1\n");
    // The file's own mode lets others read it and the folder's mode does not let them write, so
    // the failure is due to the folder, where a replacement would have to be created.
    chmod(path.c_str(), 0644);
    chmod(folder.Path().c_str(), 0555);
    const SettingsFile settings(path);
    EXPECT_FALSE(RunUnprivileged([&] { return settings.WriteText("P", "K", "2"); }));
    // The owner's write permission is given back because entries cannot be removed from a folder
    // without it.
    chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(settings.ReadInt("P", "K", 0), 1);
}

TEST(SettingsFileTest, ValuesNeverKeepALineEndAfterWrites) {
    struct Case {
        const char* content;
        const char* section;
        const char* key;
        const char* other;  // a second key of the section, written after the first
    };
    // Both files end in an empty value followed by a lone carriage return, which must not be taken
    // as part of the value once more lines follow.
    for (const Case& c :
         {Case{"[PREVIOUS]\r\nHTML_PATH=\r", "PREVIOUS", "HTML_PATH", "START_TIME"},
          Case{"[PICTURE]\r\nDEFAULT_WIDTH=\r", "PICTURE", "DEFAULT_WIDTH", "DEFAULT_HEIGHT"}}) {
        SCOPED_TRACE(c.content);
        TempFolder folder;
        const SettingsFile settings(folder.Write("vextrona.ini", c.content));
        // Writing the other key first puts a line after the lone carriage return, and the reads
        // that follow show whether the first value is still empty.
        ASSERT_TRUE(settings.WriteText(c.section, c.other, "360"));
        EXPECT_EQ(settings.ReadText(c.section, c.key, "dflt", 260), "");
        // A stray carriage return kept as the value would read as a number 0; an empty one gives
        // the default 480.
        EXPECT_EQ(settings.ReadInt(c.section, c.key, 480), 480);
        ASSERT_TRUE(settings.WriteText(c.section, c.key, "/site/page.htm"));
        // One more write of the neighbouring key shows that the page path just stored survives a
        // rewrite of the file.
        ASSERT_TRUE(settings.WriteText(c.section, c.other, "361"));
        EXPECT_EQ(settings.ReadText(c.section, c.key, "", 260), "/site/page.htm");
        EXPECT_EQ(settings.ReadText(c.section, c.other, "", 260), "361");
    }
}

TEST(SettingsFileTest, KeysWrittenTogetherAreAllWrittenOrNone) {
    struct Case {
        const char* page;
        const char* after;
    };
    // In the second and third cases the page holds a line end. START_TIME must then stay 1
    // although its own new value is fine, so the values have to be checked before anything is
    // written.
    for (const Case& c :
         {Case{"/site/b.htm", "[PREVIOUS]\nHTML_PATH=/site/b.htm\nSTART_TIME=2\n[P]\nK=1\n"},
          Case{"/site/new\nline.htm",
               "[PREVIOUS]\nHTML_PATH=/site/a.htm\nSTART_TIME=1\n[P]\nK=1\n"},
          Case{"/site/b.htm\r", "[PREVIOUS]\nHTML_PATH=/site/a.htm\nSTART_TIME=1\n[P]\nK=1\n"}}) {
        TempFolder folder;
        const SettingsFile settings(folder.Write(
            "vextrona.ini", "[PREVIOUS]\nHTML_PATH=/site/a.htm\nSTART_TIME=1\n[P]\nK=1\n"));
        const bool written =
            settings.WriteTexts("PREVIOUS", {{"HTML_PATH", c.page}, {"START_TIME", "2"}});
        // The expected result is worked out from the page itself: true only where it has neither a
        // carriage return nor a line feed.
        EXPECT_EQ(written,
                  std::string_view(c.page).find_first_of("\r\n") == std::string_view::npos);
        EXPECT_EQ(folder.Read("vextrona.ini"), c.after) << c.page;
    }
}

TEST(SettingsFileTest, ValueWithALineEndIsNotWritten) {
    TempFolder folder;
    const SettingsFile settings(folder.Write("vextrona.ini", "[P]\nK=1\n"));
    // Written as it stands, the first value would split into K=a and a new line X=2, adding a key
    // nobody asked for.
    for (const char* value : {"a\nX=2", "a\rX=2", "a\r\n"}) {
        EXPECT_FALSE(settings.WriteText("P", "K", value));
    }
    EXPECT_EQ(folder.Read("vextrona.ini"), "[P]\nK=1\n");
}

TEST(SettingsFileTest, WriteIntoAMissingFolderFails) {
    TempFolder folder;
    // Folders on the way are not created by a write, and a read from the same path falls back to
    // its default.
    const SettingsFile settings(folder.File("no/such/vextrona.ini"));
    EXPECT_FALSE(settings.WriteInt("P", "K", 2));
    EXPECT_EQ(settings.ReadInt("P", "K", 5), 5);
}

TEST(SettingsFileTest, AFailedWriteIsToldWithThePathAndAFailedLineEndIsNot) {
    TempFolder folder;
    std::vector<std::string> told;
    // The callback holds a reference to the list, so the list is declared before the settings
    // objects that call it.
    const auto tell = [&](const std::string& path) { told.push_back(path); };
    const SettingsFile missingFolder(folder.File("no/vextrona.ini"), tell);
    EXPECT_FALSE(missingFolder.WriteInt("P", "K", 2));
    // A folder in the place of the file makes the write fail although the folder above it is
    // writable.
    std::filesystem::create_directory(folder.File("folder.ini"));
    const SettingsFile aFolder(folder.File("folder.ini"), tell);
    EXPECT_FALSE(aFolder.WriteInt("P", "K", 2));
    const SettingsFile good(folder.Write("vextrona.ini", "[P]\nK=1\n"), tell);
    EXPECT_TRUE(good.WriteInt("P", "K", 2));
    // The file could be written: only the value was refused.
    EXPECT_FALSE(good.WriteText("P", "K", "a\nX=2"));
    // One entry for each of the two failed writes, in call order; the write that succeeded and the
    // refused value add nothing.
    EXPECT_EQ(told, (std::vector<std::string>{folder.File("no/vextrona.ini"),
                                              folder.File("folder.ini")}));
}

// Replacing a file by renaming onto its path would turn the link into a regular file, so the write
// has to go to the path at the end of the links.
TEST(SettingsFileTest, ALinkedSettingsFileStaysALinkAndItsTargetIsWritten) {
    namespace fs = std::filesystem;
    const struct {
        const char* name;
        // Where the link points, from the folder of the link.
        const char* target;
        bool chained;
    } cases[] = {
        {"relative", "dotfiles/vextrona.ini", false},
        {"absolute", "", false},
        {"through a second link", "dotfiles/vextrona.ini", true},
        {"to a file not yet there", "dotfiles/new.ini", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder home;
        TempFolder elsewhere;
        fs::create_directory(home.File("dotfiles"));
        home.Write("dotfiles/vextrona.ini", "; mine\n[P]\nK=1\n");
        // The absolute target is made here because the name of a temporary folder is known only at
        // run time.
        const std::string target =
            *c.target == '\0' ? elsewhere.Write("vextrona.ini", "[P]\nK=1\n") : c.target;
        const std::string link = home.File("vextrona.ini");
        if (c.chained) {
            fs::create_symlink(target, home.File("middle.ini"));
            // The chain runs from vextrona.ini to middle.ini to the target, with both relative
            // steps counted from the home folder.
            fs::create_symlink("middle.ini", link);
        } else {
            fs::create_symlink(target, link);
        }
        const SettingsFile settings(link);
        // The first write changes a key, or creates the file where the link dangles; the second
        // adds a section and so finds the result of the first.
        ASSERT_TRUE(settings.WriteInt("P", "K", 2));
        ASSERT_TRUE(settings.WriteText("Q", "NEW", "x"));
        EXPECT_TRUE(fs::is_symlink(link));
        EXPECT_EQ(fs::read_symlink(link), c.chained ? "middle.ini" : target);
        // A relative target is completed with the home folder, where the link lies, before the
        // file is opened directly.
        const std::string written = fs::path(target).is_absolute() ? target : home.File(target);
        EXPECT_TRUE(fs::is_regular_file(written));
        // Reading past the link shows that the values are in the target itself.
        const SettingsFile direct(written);
        EXPECT_EQ(direct.ReadInt("P", "K", 0), 2);
        EXPECT_EQ(direct.ReadText("Q", "NEW", "", 260), "x");
    }
}

TEST(SettingsFileTest, SettingsFileThatIsAPipeADeviceOrHugeIsNeitherReadNorReplaced) {
    namespace fs = std::filesystem;
    TempFolder folder;
    ASSERT_EQ(mkfifo(folder.File("pipe.ini").c_str(), 0600), 0);
    std::vector<std::string> names = {"pipe.ini", "huge.ini"};
    // A write through the link would replace what it leads to: a device of the test's own.
    if (MakeZeroDevice(folder.File("zero"))) {
        // This case is added only if the device could be made; otherwise the pipe and the huge
        // file are tested alone.
        fs::create_symlink(folder.File("zero"), folder.File("zero.ini"));
        names.push_back("zero.ini");
    }
    // Two megabytes of settings: far more than any settings file of the program.
    std::string huge = "[P]\nK=5\n";
    // The padding follows a valid K=5, so a reader that stopped at a limit and used what it had
    // would return 5. Expecting the default 7 shows that the file is refused as a whole.
    huge.resize(size_t{2} << 20, ';');
    folder.Write("huge.ini", huge);
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const SettingsFile settings(folder.File(name));
        // A named pipe would hold the read until a writer came; a device would fill memory.
        EXPECT_TRUE(RunWithinSeconds(10, [&] {
            // The write must be refused as well, since building the new file from defaults or from
            // a part would lose the old content.
            return settings.ReadInt("P", "K", 7) == 7 &&
                   settings.ReadText("P", "K", "d", 260) == "d" && !settings.WriteInt("P", "K", 3);
        }));
    }
    EXPECT_EQ(fs::status(folder.File("pipe.ini")).type(), fs::file_type::fifo);
    // The link is there only if the device was made; the target must still be a character device
    // and not a regular file put in its place.
    if (fs::is_symlink(folder.File("zero.ini"))) {
        EXPECT_TRUE(fs::is_character_file(folder.File("zero")));
    }
    EXPECT_EQ(folder.Read("huge.ini"), huge);
}

}  // namespace
