// The Windows layer under the engine's file operations: UTF-8 paths with Japanese names
// through UTF-16 system calls, the locks, the atomic replacement and the path forms.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <thread>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "base/home_lock.h"
#include "base/stray_temporaries.h"
#include "base/wide_text_windows.h"
#include "picture/thumbnail.h"
#include "support/temp_folder.h"

namespace {

TEST(WindowsFilesTest, JapaneseNamesGoThroughEveryFileOperation) {
    const TempFolder temp;
    const std::string folder = JoinPath(temp.Path(), "写真フォルダー");
    ASSERT_TRUE(MakeFolder(folder));
    EXPECT_TRUE(IsDirectory(folder));
    const std::string file = JoinPath(folder, "商品①.jpg");
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    EXPECT_TRUE(IsRegularFile(file));
    EXPECT_TRUE(PathExists(file));
    EXPECT_TRUE(AnyFileMatches(folder, "商品", ".jpg"));
    {
        // The block closes the handle before RemoveTree, as Windows can refuse to delete a file
        // that is still open.
        const FileHandle handle = OpenFile(file, "rb");
        ASSERT_TRUE(handle);
        FileBytes bytes;
        ASSERT_TRUE(ReadWholeFile(handle.get(), 100, bytes));
        EXPECT_EQ(bytes.View(), "first");
    }
    EXPECT_EQ(AbsolutePath(file), file);
    EXPECT_TRUE(RemoveTree(folder));
    EXPECT_FALSE(PathExists(folder));
}

TEST(WindowsFilesTest, ARenamedReplacementIsANewVersionAndTheOldOneIsGone) {
    const TempFolder temp;
    const std::string file = temp.File("slot.jpg");
    ASSERT_TRUE(WriteFileAtomically(file, "first"));
    const std::optional<PictureVersion> first = PictureVersionOf(file);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size, 5);
    ASSERT_TRUE(WriteFileAtomically(file, "second!"));
    const std::optional<PictureVersion> second = PictureVersionOf(file);
    ASSERT_TRUE(second);
    EXPECT_FALSE(*first == *second);
    EXPECT_EQ(temp.Read("slot.jpg"), "second!");
    // A temporary is named after its target with .vextrona- and more behind it, so this prefix
    // finds one left over.
    EXPECT_FALSE(AnyFileMatches(temp.Path(), "slot.jpg.vextrona-", "")) << "a temporary is left";
    EXPECT_FALSE(PictureVersionOf(temp.Path())) << "a folder has no picture version";
}

TEST(WindowsFilesTest, AnUncommittedWriteLeavesTheTargetAndRemovesItsTemporary) {
    const TempFolder temp;
    const std::string file = temp.Write("page.htm", "kept");
    {
        // The writer goes out of scope without a commit, which is what drops the temporary; the
        // checks have to come after the block.
        AtomicFile writer(file);
        ASSERT_TRUE(writer.Open());
        fputs("lost", writer.Stream());
    }
    EXPECT_EQ(temp.Read("page.htm"), "kept");
    EXPECT_FALSE(AnyFileMatches(temp.Path(), "page.htm.vextrona-", ""));
}

TEST(WindowsFilesTest, ATakenNameIsNotReplacedAndAFreeOneIsTaken) {
    const TempFolder temp;
    const std::string taken = temp.Write("0001.JPG", "earlier");
    // The name given here is never taken by the photograph, which ends up under the name passed to
    // the commit.
    AtomicFile writer(temp.File("capture"));
    ASSERT_TRUE(writer.Open());
    fputs("photo", writer.Stream());
    EXPECT_EQ(writer.CommitWithoutReplacing(taken), AtomicFile::Placement::kTaken);
    EXPECT_EQ(temp.Read("0001.JPG"), "earlier");
    EXPECT_EQ(writer.CommitWithoutReplacing(temp.File("0002.JPG")), AtomicFile::Placement::kPlaced);
    EXPECT_EQ(temp.Read("0002.JPG"), "photo");
}

TEST(WindowsFilesTest, AReadOnlyTargetIsNotReplaced) {
    const TempFolder temp;
    const std::string file = temp.Write("vextrona.ini", "[WEB]\n");
    ASSERT_EQ(std::system(("attrib +r \"" + file + "\"").c_str()), 0);
    EXPECT_FALSE(WriteFileAtomically(file, "changed"));
    EXPECT_EQ(temp.Read("vextrona.ini"), "[WEB]\n");
    // Windows does not delete a file that has the read-only attribute, so clearing it lets the
    // folder be removed.
    std::system(("attrib -r \"" + file + "\"").c_str());
}

// A reader that shares no deletion (a browser showing the picture) holds the replacement off.
TEST(WindowsFilesTest, AReaderThatLetsGoSoonDelaysTheReplacementAndOneThatStaysFailsIt) {
    struct Case {
        int heldMs;
        bool replaced;
    };
    // The replacement waits for the reader, but not for ever: a 60 ms hold is outlasted, a 2000 ms
    // hold is not, so the waiting has to end somewhere between the two.
    for (const Case& c : {Case{60, true}, Case{2000, false}}) {
        const TempFolder temp;
        const std::string file = temp.Write("slot.jpg", "old");
        // Leaving FILE_SHARE_DELETE out of the share mode makes Windows refuse to rename over the
        // file while this handle is open.
        const HANDLE reader = CreateFileW(WideText(file).c_str(), GENERIC_READ, FILE_SHARE_READ,
                                          nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
        ASSERT_NE(reader, INVALID_HANDLE_VALUE);
        std::thread release([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(c.heldMs));
            CloseHandle(reader);
        });
        // An ASSERT failing here would return with the thread still joinable, which terminates the
        // program; EXPECT lets the join run.
        EXPECT_EQ(WriteFileAtomically(file, "new"), c.replaced) << c.heldMs;
        // Joined before the read: in the 2000 ms case the reader is gone by then and the file
        // still says old, so a failed write is not made up later.
        release.join();
        EXPECT_EQ(temp.Read("slot.jpg"), c.replaced ? "new" : "old") << c.heldMs;
        EXPECT_FALSE(AnyFileMatches(temp.Path(), "slot.jpg.vextrona-", "")) << c.heldMs;
    }
}

TEST(WindowsFilesTest, AHeldTemporaryIsLeftAndAnAbandonedOneRemoved) {
    const TempFolder temp;
    temp.Write("a.jpg.vextrona-Ab12Cd", "abandoned");
    AtomicFile writer(temp.File("b.jpg"));
    ASSERT_TRUE(writer.Open());
    // Both temporaries lie in the same folder; the first has no open handle, while the writer
    // still holds the second, and that decides which one goes.
    RemoveStrayTemporariesIn(temp.Path());
    EXPECT_FALSE(PathExists(temp.File("a.jpg.vextrona-Ab12Cd")));
    EXPECT_TRUE(PathExists(writer.TempPath()));
}

TEST(WindowsFilesTest, AHomeIsHeldByOneClaimAtATime) {
    const TempFolder home;
    {
        const HomeLock first(home.Path());
        EXPECT_EQ(first.GetState(), HomeLock::State::Held);
        // The claim belongs to the object, not to the process: a second one in this same process
        // is refused while the first lives.
        const HomeLock second(home.Path());
        EXPECT_EQ(second.GetState(), HomeLock::State::HeldElsewhere);
    }
    const HomeLock again(home.Path());
    EXPECT_EQ(again.GetState(), HomeLock::State::Held);
}

TEST(WindowsFilesTest, OnlyRegularFilesOpen) {
    const TempFolder temp;
    EXPECT_FALSE(OpenFile(temp.Path(), "rb"));
    // NUL is a device that a plain fopen would open, so the refusal has to come from OpenFile
    // looking at the kind of file.
    EXPECT_FALSE(OpenFile("NUL", "rb"));
    EXPECT_FALSE(OpenFile(temp.File("missing.jpg"), "rb"));
    EXPECT_TRUE(OpenFile(temp.File("new.jpg"), "wb"));
}

TEST(WindowsFilesTest, SystemPathsUseTheProgramsSeparator) {
    struct Case {
        const char* given;
        const char* generic;
    };
    // Backslashes become slashes, also the leading pair of a server path; text without any comes
    // back unchanged.
    for (const Case& c :
         {Case{"C:\\site\\index.htm", "C:/site/index.htm"},
          Case{"C:/site/index.htm", "C:/site/index.htm"},
          Case{"\\\\server\\share\\a.jpg", "//server/share/a.jpg"}, Case{"photos", "photos"}}) {
        EXPECT_EQ(GenericPath(c.given), c.generic) << c.given;
    }
    // A setting with a full path replaces the base folder, a relative one is joined to it.
    EXPECT_EQ(SettingFolder("C:/Vextrona", "D:\\photos"), "D:/photos");
    EXPECT_EQ(SettingFolder("C:/Vextrona", "photos"), "C:/Vextrona/photos");
    EXPECT_EQ(SystemTempFolder().find('\\'), std::string::npos);
    EXPECT_NE(SystemTempFolder().back(), '/');
}

}  // namespace
