/*
 * Checks which paths may be opened as files, how far a whole-file read goes, and how links, folder
 * settings and sameness of paths are resolved. The fixture fills a temporary folder with regular
 * files, links, a pipe and a link to a device, and the opening tests run against these. The other
 * tests build the small folder they need, or compare plain strings where the file system is not
 * involved.
 */
#include "base/file_system.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/temp_folder.h"
#include "support/time_limit.h"

namespace {

namespace fs = std::filesystem;

// A folder holding one of each kind of thing a path can name.
class FileKindsTest : public ::testing::Test {
  protected:
    // The links carry absolute targets, so they resolve whatever the working directory is. EXPECT
    // is used because the ASSERT macros return from the function, which a constructor does not
    // allow.
    FileKindsTest() {
        folder.Write("plain.jpg", "plain bytes");
        fs::create_symlink(folder.File("plain.jpg"), folder.File("link.jpg"));
        fs::create_symlink(folder.File("missing.jpg"), folder.File("dangling.jpg"));
        fs::create_directory(folder.File("folder.jpg"));
        EXPECT_EQ(mkfifo(folder.File("pipe.jpg").c_str(), 0600), 0);
        fs::create_symlink(folder.File("pipe.jpg"), folder.File("pipe-link.jpg"));
        fs::create_symlink("/dev/zero", folder.File("zero.jpg"));
    }

    TempFolder folder;
};

TEST_F(FileKindsTest, OnlyARegularFileOrALinkToOneIsOpened) {
    // The first flag is the expected result when links are followed, the second when they are
    // refused. The two differ only for link.jpg, a link to a regular file.
    const struct {
        const char* name;
        bool followed;
        bool refusingLinks;
    } cases[] = {
        {"plain.jpg", true, true},      {"link.jpg", true, false},
        {"dangling.jpg", false, false}, {"folder.jpg", false, false},
        {"pipe.jpg", false, false},     {"pipe-link.jpg", false, false},
        {"zero.jpg", false, false},     {"missing.jpg", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder.File(c.name);
        // A named pipe opened as a file would wait for a writer for ever.
        EXPECT_TRUE(RunWithinSeconds(10, [&] {
            // The three opens are joined into one result because the time limit wraps a single
            // call. The mode r+b shows that asking for write access changes nothing about what is
            // accepted.
            return static_cast<bool>(OpenFile(path, "rb")) == c.followed &&
                   static_cast<bool>(OpenFile(path, "r+b")) == c.followed &&
                   static_cast<bool>(OpenFile(path, "rb", Links::kRefuse)) == c.refusingLinks;
        }));
    }
    // Here the devices are named directly, so the refusal must come from the kind of file and not
    // from a link on the way.
    for (const char* device : {"/dev/null", "/dev/zero", "/dev/urandom"}) {
        EXPECT_FALSE(OpenFile(device, "rb")) << device;
    }
}

TEST_F(FileKindsTest, AnOpenedFileReadsAsBlockingAndIsNotInherited) {
    const FileHandle file = OpenFile(folder.File("plain.jpg"), "rb");
    ASSERT_TRUE(file);
    const int flags = fcntl(fileno(file.get()), F_GETFL);
    // An open with O_NONBLOCK does not wait on a pipe, but the flag must not remain on the handle
    // that the caller gets.
    EXPECT_EQ(flags & O_NONBLOCK, 0);
    // With close-on-exec set, a program started later does not inherit the descriptor.
    EXPECT_NE(fcntl(fileno(file.get()), F_GETFD) & FD_CLOEXEC, 0);
    char bytes[32] = {};
    // The text has 11 bytes; the rest of the zeroed buffer supplies the terminator for the string
    // comparison.
    EXPECT_EQ(fread(bytes, 1, sizeof bytes, file.get()), 11u);
    EXPECT_STREQ(bytes, "plain bytes");
}

TEST(FileSystemTest, WholeFileReadsStopAtTheirLimit) {
    TempFolder folder;
    const struct {
        size_t length;
        size_t limit;
        bool read;
    } cases[] = {{0, 0, true}, {10, 10, true}, {11, 10, false}, {4096, 100, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.length) + " bytes, limit " + std::to_string(c.limit));
        const std::string content(c.length, 'x');
        const FileHandle file = OpenFile(folder.Write("file", content), "rb");
        ASSERT_TRUE(file);
        FileBytes bytes;
        ASSERT_EQ(ReadWholeFile(file.get(), c.limit, bytes), c.read);
        if (c.read) {
            EXPECT_EQ(bytes.View(), content);
        }
    }
}

TEST(FileSystemTest, LinkTargetFollowsEveryLinkOnTheWay) {
    TempFolder folder;
    fs::create_directory(folder.File("dotfiles"));
    const std::string target = folder.Write("dotfiles/vextrona.ini", "");
    // A relative link counts from the folder that holds the link, not from the working directory
    // of the test.
    fs::create_symlink("dotfiles/vextrona.ini", folder.File("relative.ini"));
    fs::create_symlink(folder.File("relative.ini"), folder.File("chain.ini"));
    fs::create_symlink("dotfiles/new.ini", folder.File("dangling.ini"));
    fs::create_symlink("loop.ini", folder.File("loop.ini"));
    // The comparison is by file identity, so the result may spell the path differently.
    EXPECT_TRUE(fs::equivalent(LinkTarget(folder.File("relative.ini")), target));
    EXPECT_TRUE(fs::equivalent(LinkTarget(folder.File("chain.ini")), target));
    EXPECT_EQ(LinkTarget(target), target);
    // Nothing exists at the end of this link, so identity cannot be compared; the normalized paths
    // are compared instead.
    EXPECT_EQ(fs::path(LinkTarget(folder.File("dangling.ini"))).lexically_normal(),
              fs::path(folder.File("dotfiles/new.ini")).lexically_normal());
    EXPECT_EQ(LinkTarget(folder.File("missing.ini")), folder.File("missing.ini"));
    // A loop ends; writing there then fails as the system's own open would.
    EXPECT_FALSE(LinkTarget(folder.File("loop.ini")).empty());
}

// A name without a slash is joined to the program folder. A relative path with a slash, such as
// photos/today, comes back unchanged, and so does an empty setting.
TEST(FileSystemTest, AFolderSettingIsResolvedBesideTheProgramOnlyWhenItIsABareName) {
    EXPECT_EQ(SettingFolder("/opt/vx", "capture"), "/opt/vx/capture");
    EXPECT_EQ(SettingFolder("/opt/vx", "/srv/photos"), "/srv/photos");
    EXPECT_EQ(SettingFolder("/opt/vx", "photos/today"), "photos/today");
    EXPECT_EQ(SettingFolder("/opt/vx", ""), "");
}

TEST(FileSystemTest, SameFileIsTheFileSystemsSameness) {
    TempFolder folder;
    fs::create_directory(folder.File("photos"));
    fs::create_symlink(folder.File("photos"), folder.File("linked"));
    EXPECT_TRUE(IsSameFile(folder.File("photos"), folder.File("photos/")));
    EXPECT_TRUE(IsSameFile(folder.File("photos"), folder.File("linked")));
    // Neither path exists, so there is no file to compare, and equal spelling alone makes them the
    // same.
    EXPECT_TRUE(IsSameFile(folder.File("none"), folder.File("none")));
    EXPECT_FALSE(IsSameFile(folder.File("photos"), folder.File("PHOTOS")));
    EXPECT_FALSE(IsSameFile(folder.File("none"), folder.File("other")));
}

}  // namespace
