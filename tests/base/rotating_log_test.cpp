/*
 * Checks a size-limited log that spreads over a current file and one older file, both counted
 * against one limit, and that stays quiet when it cannot be opened.
 */
#include "base/rotating_log.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

TEST(RotatingLogTest, LinesCarryTheTimeAndTheTwoFilesStayWithinTheLimit) {
    const TempFolder folder;
    const std::string path = folder.File("camera.log");
    {
        RotatingLog log(path, 400);
        ASSERT_TRUE(log.Ready());
        log.Write("first");
        // The whole file has to match, so exactly one line is there, readable while the log is
        // still open.
        EXPECT_TRUE(
            std::regex_match(folder.Read("camera.log"),
                             std::regex(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} first\n)")));
        // Each line takes 45 or 46 bytes with its 24-byte time prefix and newline, 4,590 in all,
        // so the 400-byte limit is passed many times.
        for (int i = 0; i < 100; ++i) log.Write("line " + std::to_string(i) + " of the camera");
        log.Write(std::string(1000, 'x'));
    }
    ASSERT_TRUE(fs::exists(path + ".1"));
    EXPECT_LE(fs::file_size(path) + fs::file_size(path + ".1"), 400u);
    EXPECT_NE(folder.Read("camera.log").find("xxxx"), std::string::npos)
        << "a line longer than the limit is cut, not dropped";
    // A log opened again goes on in the same file, within the same limit.
    RotatingLog again(path, 400);
    again.Write("after the start");
    EXPECT_LE(fs::file_size(path) + fs::file_size(path + ".1"), 400u);
    EXPECT_NE(folder.Read("camera.log").find("after the start"), std::string::npos);
}

TEST(RotatingLogTest, AFolderThatCannotBeWrittenLogsNothingAndDoesNotFail) {
    const TempFolder folder;
    RotatingLog log(folder.File("no such folder/camera.log"), 400);
    EXPECT_FALSE(log.Ready());
    // Passes by returning: a caller may write without asking Ready first.
    log.Write("nothing");
}

}  // namespace
