#include <filesystem>

#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "support/fake_dialogs.h"

namespace {

namespace fs = std::filesystem;

class OpenCommandTest : public PageFixture {
  protected:
    OpenCommandTest() {
        ws.ports.dialogs = &dialogs;
        ws.SessionStamp = "20120315_101530";
        ws.CaptureFolder = home.File("capture");
    }

    void OpenTwoSlotPage() {
        site.Write("a.jpg", "picture");
        site.Write("b.jpg", "picture");
        ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n"));
        ws.SessionStamp = "20120315_101530";
        ws.SlotWidth = 48;
        ws.SlotHeight = 36;
    }

    // A 64 x 48 picture at `path`.
    std::string Photo(const std::string& path) {
        PictureSurface photo;
        photo.Create(64, 48, 0x336699);
        EXPECT_TRUE(WritePictureFile(path, photo, 90));
        return path;
    }

    FakeDialogs dialogs;
    TempFolder photos;
};

TEST_F(OpenCommandTest, PictureIsCopiedToTheCaptureFileAndImportedWithoutMovingOn) {
    OpenTwoSlotPage();
    ws.CurrentSlot = 1;
    ws.AutoForward = 1;
    dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
    ws.OpenPageOrPicture();

    EXPECT_EQ(home.Read("capture/20120315_101530_0002.JPG"), photos.Read("IMG_0001.JPG"));
    PictureSurface stored;
    ASSERT_TRUE(ReadPictureFile(site.File("b.jpg"), stored));
    EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(48, 36));
    EXPECT_EQ(ws.CurrentSlot, 1);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(dialogs.askedExtensions, std::vector<std::string>{"jpg"});
    ASSERT_EQ(dialogs.askedFilters[0].size(), 2u);
    EXPECT_EQ(dialogs.askedFilters[0][0].label, "JPEG(*.jpg,*.jpeg)");
    EXPECT_EQ(dialogs.askedFilters[0][0].patterns, (std::vector<std::string>{"*.jpg", "*.jpeg"}));
    EXPECT_EQ(dialogs.askedFilters[0][1].label, "すべてのWebページ (*.htm,*html,*mht,*mhtml)");
}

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
        OpenTwoSlotPage();
        prompter.shown.clear();
        dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
        fs::rename(*dialogs.chosen, photos.File(name));
        dialogs.chosen = photos.File(name);
        ws.OpenPageOrPicture();
        EXPECT_TRUE(prompter.shown.empty()) << name;
        PictureSurface stored;
        ASSERT_TRUE(ReadPictureFile(site.File("a.jpg"), stored)) << name;
        EXPECT_EQ(std::tie(stored.width, stored.height), std::make_tuple(48, 36)) << name;
    }
}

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
    fs::remove_all(home.File("capture"));
    dialogs.chosen = Photo(photos.File("IMG_0001.JPG"));
    ws.OpenPageOrPicture();
    EXPECT_EQ(prompter.Ids(), std::vector<int>{146});
    EXPECT_EQ(site.Read("a.jpg"), "picture");
}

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
        EXPECT_EQ(ws.SlotCount, c.slots);
    }
    EXPECT_EQ(ws.SessionStamp, Workspace::MakeTimeStamp(clock.now));
    EXPECT_EQ(recent.entries, std::vector<std::string>{site.File("other.html")});
}

TEST_F(OpenCommandTest, CancelDoesNothing) {
    OpenTwoSlotPage();
    ws.OpenPageOrPicture();
    EXPECT_EQ(dialogs.askedExtensions.size(), 1u);
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ws.SlotCount, 2);
}

}  // namespace
