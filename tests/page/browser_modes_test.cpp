/*
 * Checks what loading a page and importing a photograph do to the browser in each update mode,
 * with a browser that can follow changes and with one that cannot. The fake shell records starts
 * and closes, while the refresh line of the working page and the state file tell which slot the
 * browser is sent to. The cases of a test share one workspace and shell, so each round first
 * resets what the round before left there.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "picture/picture_surface.h"

namespace {

using Events = std::vector<std::string>;

class BrowserModesTest : public PageFixture {
  protected:
    // A page of three slots whose pictures exist, and a photograph to import.
    void WritePageFiles() {
        PictureSurface picture;
        picture.Create(64, 48, 0x00808080);
        for (const char* name : {"a.jpg", "b.jpg", "c.jpg"}) {
            // A failed ASSERT leaves only this helper, not the test that called it; the test then
            // goes on without the files.
            ASSERT_TRUE(WritePictureFile(site.File(name), picture, 90));
        }
        ASSERT_TRUE(WritePictureFile(home.File("photo.jpg"), picture, 90));
    }

    std::string StateAnchor() const {
        if (!std::filesystem::exists(Private("Vextrona-live.js"))) return {};
        const std::string state = ReadAll(Private("Vextrona-live.js"));
        const size_t open = state.find('"');
        // Takes what stands between the first and the last quote:
        // VextronaLive(3,"VEXTRONA_0003",0); gives VEXTRONA_0003.
        return state.substr(open + 1, state.rfind('"') - open - 1);
    }

    std::string RefreshTarget() const {
        const std::string page = WorkingPage();
        const size_t at = page.find("URL=#VEXTRONA_");
        // The mark is 14 characters long, so the four digits of the slot number start right behind
        // it.
        return at == std::string::npos ? std::string() : page.substr(at + 14, 4);
    }
};

TEST_F(BrowserModesTest, LoadAndImportShowThePageAsTheModeSays) {
    WritePageFiles();
    struct Case {
        int mode;
        bool follows;
        Events afterLoad;
        Events afterImport;
        std::string refreshTarget;
        // The anchor the page's state names after the import; empty: no state written.
        std::string stateAnchor;
    };
    for (const Case& c : {
             Case{-1, false, {}, {}, "0000", ""},
             Case{0, false, {"start"}, {"start"}, "0000", ""},
             Case{1, false, {"start"}, {"start", "close", "start"}, "0003", ""},
             Case{-1, true, {}, {}, "0000", ""},
             Case{0, true, {"start"}, {"start"}, "0000", "VEXTRONA_0000"},
             Case{1, true, {"start"}, {"start"}, "0003", "VEXTRONA_0003"},
         }) {
        shell.events.clear();
        // With no browser on record, the load must start one, and a "close" can only come from the
        // import.
        shell.recorded = false;
        shell.follows = c.follows;
        view.topmost = false;
        // A state file left by an earlier case would otherwise be read as this one's.
        std::filesystem::remove(Private("Vextrona-live.js"));
        ws.browser.UpdateBrowser = c.mode;
        ASSERT_TRUE(
            Load("<html><head>\n</head><body>\n"
                 "<img src=a.jpg><img src=b.jpg><img src=c.jpg>\n</body></html>\n"));
        EXPECT_EQ(shell.events, c.afterLoad) << c.mode << c.follows;

        // Slots count from 0 here and from 1 in the page, so this is the slot of 0003.
        ws.openPage.CurrentSlot = 2;
        ws.LoadSlotPicture();
        ASSERT_TRUE(ws.ImportSlotPicture(home.File("photo.jpg"), false));
        EXPECT_EQ(shell.events, c.afterImport) << c.mode << c.follows;
        EXPECT_EQ(RefreshTarget(), c.refreshTarget) << c.mode << c.follows;
        EXPECT_EQ(StateAnchor(), c.stateAnchor) << c.mode << c.follows;
        EXPECT_EQ(view.topmost, c.mode != -1) << c.mode << c.follows;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(BrowserModesTest, PageLoadedWhileAFollowingBrowserRunsIsShownInIt) {
    WritePageFiles();
    shell.follows = true;
    const std::string page =
        "<html><head>\n</head><body>\n<img src=a.jpg><img src=b.jpg>\n</body></html>\n";
    for (int mode : {0, 1}) {
        shell.events.clear();
        shell.recorded = false;
        ws.browser.UpdateBrowser = mode;
        ASSERT_TRUE(Load(page));
        // The second load finds the browser of the first still on record and following, so no
        // further start may appear.
        ASSERT_TRUE(Load(page));
        EXPECT_EQ(shell.events, Events{"start"}) << mode;
        EXPECT_EQ(StateAnchor(), mode == 1 ? "VEXTRONA_0001" : "VEXTRONA_0000") << mode;
    }
}

}  // namespace
