/*
 * Removal of leftover temporary files is tested by filling a folder with names that match or
 * narrowly miss the pattern, running one of the two removal functions and comparing what is left
 * with what a table predicts. The fixture creates the files anew for each of its tests. Two
 * further tests do without it: one removes while a write is open, the other names folders that do
 * not exist.
 */
#include "base/stray_temporaries.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The two flags differ for b.jpg.vextrona-Ab12Cd alone: it must survive a removal for a.jpg but
// not a removal for the whole folder.
struct Leftover {
    const char* name;
    bool isTemporaryOfTarget;  // of a.jpg, the one target named
    bool isTemporary;          // of any file
};

// The six random characters are letters and digits: the first and last of each range are
// taken, the characters just outside them are not ('/', before '0', is no name's part).
constexpr Leftover kLeftovers[] = {
    {"a.jpg.vextrona-Ab12Cd", true, true},
    {"a.jpg.vextrona-zzzzzz", true, true},
    {"a.jpg.vextrona-aaaaaa", true, true},
    {"a.jpg.vextrona-AAAAAA", true, true},
    {"a.jpg.vextrona-ZZZZZZ", true, true},
    {"a.jpg.vextrona-000000", true, true},
    {"a.jpg.vextrona-999999", true, true},
    {"a.jpg.vextrona-Ab12C`", false, false},
    {"a.jpg.vextrona-Ab12C{", false, false},
    {"a.jpg.vextrona-Ab12C@", false, false},
    {"a.jpg.vextrona-Ab12C[", false, false},
    {"a.jpg.vextrona-Ab12C:", false, false},
    {"a.jpg.vextrona-`b12Cd", false, false},
    {"b.jpg.vextrona-Ab12Cd", false, true},
    {"a.jpg", false, false},
    {"b.jpg", false, false},
    {"a.jpg.vextrona-Ab12C", false, false},
    {"a.jpg.vextrona-Ab12Cde", false, false},
    {"a.jpg.vextrona-Ab_2Cd", false, false},
    {".vextrona-Ab12Cd", false, false},
    {"a.jpg.vextrona", false, false},
};

// Lists folders as well as files. A directory iterator gives no fixed order, so the names are
// sorted before they are compared.
std::vector<std::string> Remaining(const TempFolder& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.Path())) {
        names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

class StrayTemporariesTest : public ::testing::Test {
  protected:
    StrayTemporariesTest() {
        for (const Leftover& leftover : kLeftovers) folder.Write(leftover.name, "x");
        // A folder is never a temporary file, whatever its name.
        fs::create_directory(folder.File("c.jpg.vextrona-Ab12Cd"));
    }

    // Takes the flag to go by as a pointer to member, so one table serves both removals: names
    // whose flag is false are expected to stay. The folder c.jpg.vextrona-Ab12Cd is put in first
    // because it must survive either way.
    std::vector<std::string> Expected(bool Leftover::*removed) const {
        std::vector<std::string> names{"c.jpg.vextrona-Ab12Cd"};
        for (const Leftover& leftover : kLeftovers) {
            if (!(leftover.*removed)) names.push_back(leftover.name);
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    TempFolder folder;
};

TEST_F(StrayTemporariesTest, OnlyTheTemporariesOfTheNamedTargetsGo) {
    // The same target is given twice, so the second pass finds its temporaries already gone.
    const std::vector<std::string> targets{folder.File("a.jpg"), folder.File("a.jpg")};
    RemoveStrayTemporaries(targets);
    EXPECT_EQ(Remaining(folder), Expected(&Leftover::isTemporaryOfTarget));
    EXPECT_EQ(folder.Read("a.jpg"), "x");
}

TEST_F(StrayTemporariesTest, EveryTemporaryOfAFolderGoes) {
    RemoveStrayTemporariesIn(folder.Path());
    EXPECT_EQ(Remaining(folder), Expected(&Leftover::isTemporary));
}

TEST(StrayTemporariesWriterTest, AWriteUnderWayInAnotherRunIsLeftAlone) {
    const TempFolder folder;
    AtomicFile writing(folder.File("a.jpg"));
    ASSERT_TRUE(writing.Open());
    std::fputs("new", writing.Stream());
    // Runs between Open and Commit. Had it taken the file being written, the commit or the reading
    // back below would show it.
    RemoveStrayTemporariesIn(folder.Path());
    ASSERT_TRUE(writing.Commit());
    EXPECT_EQ(folder.Read("a.jpg"), "new");
    EXPECT_EQ(Remaining(folder), std::vector<std::string>{"a.jpg"});
}

TEST(StrayTemporariesMissingTest, MissingFoldersAreNoError) {
    // Nothing is asserted: the test passes if both calls return without throwing.
    const std::vector<std::string> targets{"/nonexistent-vextrona/a.jpg"};
    RemoveStrayTemporaries(targets);
    RemoveStrayTemporariesIn("/nonexistent-vextrona");
}

}  // namespace
