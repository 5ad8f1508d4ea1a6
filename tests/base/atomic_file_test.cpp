/*
 * Checks the atomic file writer on a POSIX file system: new bytes collect in a temporary, and the
 * target's name passes to them only on commit. The tests drive AtomicFile through Open, Stream and
 * one of its commits, or call helpers that replace a whole file in one go. They work in
 * TempFolders of their own, and several count the entries there to show that no temporary stays
 * behind after a commit, a failure or a dropped write.
 */
#include "base/atomic_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "base/settings_file.h"
#include "picture/picture_file.h"
#include "support/temp_folder.h"
#include "support/unprivileged.h"

namespace {

namespace fs = std::filesystem;

// Counts directory entries of any kind, so a leftover temporary raises the number whatever its
// name.
size_t FilesIn(const std::string& folder) {
    size_t count = 0;
    for ([[maybe_unused]] const auto& entry : fs::directory_iterator(folder)) ++count;
    return count;
}

TEST(AtomicFileTest, TargetIsUntouchedUntilTheCommit) {
    TempFolder folder;
    const std::string target = folder.Write("slot.jpg", "old bytes");
    // A second name for the old file sees whatever is written into it in place.
    ASSERT_EQ(link(target.c_str(), folder.File("link.jpg").c_str()), 0);
    {
        AtomicFile file(target);
        ASSERT_TRUE(file.Open());
        ASSERT_GE(fputs("new bytes, cut off", file.Stream()), 0);
        // Without the flush the bytes could still sit in the stdio buffer, and a writer working in
        // place would pass unnoticed.
        ASSERT_EQ(fflush(file.Stream()), 0);
        EXPECT_EQ(folder.Read("slot.jpg"), "old bytes");
        EXPECT_EQ(folder.Read("link.jpg"), "old bytes");
    }
    EXPECT_EQ(folder.Read("slot.jpg"), "old bytes");
    EXPECT_EQ(folder.Read("link.jpg"), "old bytes");
    // Just slot.jpg and link.jpg: leaving the block uncommitted removed the temporary.
    EXPECT_EQ(FilesIn(folder.Path()), 2u);

    ASSERT_TRUE(WriteFileAtomically(target, "new bytes"));
    EXPECT_EQ(folder.Read("slot.jpg"), "new bytes");
    // The link still names the old file, so the commit gave the name slot.jpg to a new file
    // instead of rewriting the shared one.
    EXPECT_EQ(folder.Read("link.jpg"), "old bytes");
}

TEST(AtomicFileTest, CommitWithoutReplacingLeavesATakenNameAndWaitsForAnother) {
    TempFolder folder;
    folder.Write("a.JPG", "someone else's");
    AtomicFile file(folder.File("a.JPG"));
    ASSERT_TRUE(file.Open());
    ASSERT_GE(fputs("mine", file.Stream()), 0);
    EXPECT_EQ(file.CommitWithoutReplacing(folder.File("a.JPG")), AtomicFile::Placement::kTaken);
    EXPECT_EQ(folder.Read("a.JPG"), "someone else's");
    // A taken name leaves the written bytes pending, so the same object can try the next name
    // without writing them again.
    EXPECT_EQ(file.CommitWithoutReplacing(folder.File("b.JPG")), AtomicFile::Placement::kPlaced);
    EXPECT_EQ(folder.Read("b.JPG"), "mine");
    EXPECT_EQ(folder.Read("a.JPG"), "someone else's");
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
    // Into a folder that is gone: a failure, and nothing left behind.
    AtomicFile lost(folder.File("c.JPG"));
    ASSERT_TRUE(lost.Open());
    EXPECT_EQ(lost.CommitWithoutReplacing(folder.File("gone/c.JPG")),
              AtomicFile::Placement::kFailed);
    // `lost` is still alive here, so the failed call itself has removed the temporary, not the
    // destructor.
    EXPECT_EQ(FilesIn(folder.Path()), 2u);
}

TEST(AtomicFileTest, AFileCommittedUnsyncedIsSyncedLaterOnlyWhileItIsThere) {
    const TempFolder folder;
    const std::string path = folder.File("capture.jpg");
    AtomicFile file(path);
    ASSERT_TRUE(file.Open());
    ASSERT_EQ(std::fputs("photograph", file.Stream()), 1);
    ASSERT_TRUE(file.Commit(AtomicFile::Durability::kUnsynced));
    EXPECT_TRUE(SyncCommittedFile(path));
    EXPECT_EQ(folder.Read("capture.jpg"), "photograph");
    fs::remove(path);
    EXPECT_FALSE(SyncCommittedFile(path)) << "a file gone meanwhile was never made safe";
    EXPECT_FALSE(SyncCommittedFile(folder.File("no such folder/capture.jpg")));
}

TEST(AtomicFileTest, ReadOnlyTargetIsNotReplaced) {
    PictureSurface picture;
    picture.Create(8, 8, kWhite);
    const struct {
        const char* name;
        std::function<bool(const std::string&, const std::string&)> write;
    } writers[] = {
        {"bytes", [](const std::string& path,
                     const std::string&) { return WriteFileAtomically(path, "new"); }},
        {"copy", [](const std::string& path,
                    const std::string& source) { return CopyFileAtomically(source, path, 1000); }},
        {"picture", [&](const std::string& path,
                        const std::string&) { return WritePictureFile(path, picture, 30); }},
        {"settings",
         [](const std::string& path, const std::string&) {
             // The target starts as a settings file with K=1, so a write that goes through changes
             // its content here too.
             return SettingsFile(path).WriteText("P", "K", "2");
         }},
    };
    for (const auto& writer : writers) {
        SCOPED_TRACE(writer.name);
        TempFolder folder;
        // Only the file's own mode protects it: the folder is open to everyone.
        ASSERT_EQ(chmod(folder.Path().c_str(), 0777), 0);
        const std::string source = folder.Write("source.jpg", "source");
        const std::string target = folder.Write("target.jpg", "[P]\nK=1\n");
        ASSERT_EQ(chmod(target.c_str(), 0444), 0);
        // Root ignores mode bits, hence the unprivileged run. Renaming over a file needs write
        // permission only for its folder, which is 0777 here, so the writers have to respect the
        // target's own 0444 themselves.
        EXPECT_FALSE(RunUnprivileged([&] { return writer.write(target, source); }));
        EXPECT_EQ(folder.Read("target.jpg"), "[P]\nK=1\n");
        EXPECT_EQ(FilesIn(folder.Path()), 2u);
        // Once the user allows it again, the same write goes through.
        ASSERT_EQ(chmod(target.c_str(), 0666), 0);
        EXPECT_TRUE(RunUnprivileged([&] { return writer.write(target, source); }));
        EXPECT_NE(folder.Read("target.jpg"), "[P]\nK=1\n");
    }
}

}  // namespace
