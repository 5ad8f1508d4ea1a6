#include <gtest/gtest.h>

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
            ASSERT_TRUE(WritePictureFile(site.File(name), picture, 90));
        }
        ASSERT_TRUE(WritePictureFile(home.File("photo.jpg"), picture, 90));
    }

    std::string RefreshTarget() const {
        const std::string page = WorkingPage();
        const size_t at = page.find("URL=#VEXTRONA_");
        return at == std::string::npos ? std::string() : page.substr(at + 14, 4);
    }
};

TEST_F(BrowserModesTest, LoadAndImportShowThePageAsTheModeSays) {
    WritePageFiles();
    struct Case {
        int mode;
        Events afterLoad;
        Events afterImport;
        std::string refreshTarget;
    };
    for (const Case& c : {Case{-1, {}, {}, "0000"}, Case{0, {"start"}, {"start"}, "0000"},
                          Case{1, {"start"}, {"start", "close", "start"}, "0003"}}) {
        shell.events.clear();
        shell.recorded = false;
        view.topmost = false;
        ws.UpdateBrowser = c.mode;
        ASSERT_TRUE(
            Load("<html><head>\n</head><body>\n"
                 "<img src=a.jpg><img src=b.jpg><img src=c.jpg>\n</body></html>\n"));
        EXPECT_EQ(shell.events, c.afterLoad) << c.mode;

        ws.CurrentSlot = 2;
        ws.LoadSlotPicture();
        ASSERT_TRUE(ws.ImportSlotPicture(home.File("photo.jpg"), false));
        EXPECT_EQ(shell.events, c.afterImport) << c.mode;
        EXPECT_EQ(RefreshTarget(), c.refreshTarget) << c.mode;
        EXPECT_EQ(view.topmost, c.mode != -1) << c.mode;
    }
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
