/*
 * Drives the new-page dialog from template choice to finished page, with fake controls and file
 * dialogs in place of a user. Set-up finds a template and fills the controls, edits to the size
 * boxes pass through `SizeEdited`, and `FinishNewPageDialog` writes the page, makes its pictures
 * and opens it, or puts the earlier size back when given null. The calls share the state in `ws`,
 * so most tests run the set-up before finishing. Answers for the file dialogs have to be placed in
 * `dialogs` before the call that asks for them. Results are checked through the files on disk, the
 * prompt ids and the slots of the opened page.
 */
#include <filesystem>
#include <string>
#include <vector>

#include "base/text_format.h"
#include "page/file_url.h"
#include "page/page_fixture.h"
#include "picture/picture_file.h"
#include "ports/control_ids.h"
#include "support/fake_dialogs.h"

namespace {

namespace fs = std::filesystem;

// The row between the `VEXTRONA_PICTURE` tags is repeated for the pictures asked for, with the new
// picture names in place of `sample.jpg`: a count of 3 gives three slots.
constexpr const char* kBlockTemplate =
    "<html><head><TITLE>Spring sale</TITLE></head>\n<body>\n<VEXTRONA_PICTURE>\n"
    "<p><img src=\"sample.jpg\" width=\"320\"></p>\n</VEXTRONA_PICTURE>\n</body></html>\n";
// Has neither title nor picture block, so the path stands in for the title, the count box is
// disabled and `fixed.jpg` stays the one slot.
constexpr const char* kFixedTemplate =
    "<html><head></head><body><img src=\"fixed.jpg\"></body></html>\n";

class NewPageCommandTest : public PageFixture {
  protected:
    // The two sizes differ on purpose: 480x360 is what the dialog starts with, 200x150 is what the
    // controller shows and what a cancel must bring back. A test can thus tell from the numbers
    // which source was used.
    NewPageCommandTest() {
        ws.ports.dialogs = &dialogs;
        ws.pictureSettings.DefaultWidth = 480;
        ws.pictureSettings.DefaultHeight = 360;
        ws.controller.FixRatio = 1;
        view.controller.texts[control::kWidth] = "200";
        view.controller.texts[control::kHeight] = "150";
        fs::create_directory(home.File("template"));
        spring = home.Write("template/spring.htm", kBlockTemplate);
        fixed = home.Write("template/fixed.htm", kFixedTemplate);
    }

    // The value goes in unchanged, so a test can pass a relative or an absolute path.
    void SetTemplateSetting(const std::string& value) {
        home.Write("vextrona.ini", "[WEB]\nTEMPLATE_FILE=" + value + "\n");
    }
    std::string TemplateSetting() const {
        return ws.Settings().ReadText("WEB", "TEMPLATE_FILE", "", 260);
    }
    // The dialog after its set-up with `spring` as the template.
    void OpenDialog() {
        // Must come before the set-up, which reads the setting and would otherwise ask for a
        // template file.
        SetTemplateSetting(spring);
        ws.InitNewPageDialog(dialog);
        // Installed after the set-up, so from here on a `SetText` on width or height acts like
        // typing by the user and lets the other side follow the ratio.
        dialog.onTextChanged = [this](int id) {
            if (id == control::kWidth || id == control::kHeight) ws.SizeEdited(dialog, id);
        };
    }
    std::pair<int, int> PictureSize(const std::string& path) {
        PictureSurface picture;
        // `EXPECT_TRUE` rather than `ASSERT_TRUE`, because the fatal form needs a function that
        // returns void. After a failed read the test goes on with whatever size the surface has.
        EXPECT_TRUE(ReadPictureFile(path, picture)) << path;
        return {picture.width, picture.height};
    }

    FakeDialogs dialogs;
    FakeControls dialog;
    std::string spring;
    std::string fixed;
};

// No setting is written here, which is what makes the set-up prompt and then ask for a file.
TEST_F(NewPageCommandTest, FirstUseAsksForATemplateInTheTemplateFolder) {
    dialogs.chosen = spring;
    ws.InitNewPageDialog(dialog);
    EXPECT_EQ(prompter.Ids(), std::vector<int>{143});
    EXPECT_EQ(dialogs.askedFolders, std::vector<std::string>{home.File("template")});
    EXPECT_EQ(dialogs.askedExtensions, std::vector<std::string>{"htm"});
    EXPECT_EQ(dialogs.askedFilters[0][0].patterns,
              (std::vector<std::string>{"*.htm", "*.html", "*.mht", "*.mhtml"}));
    EXPECT_EQ(ws.newPage.TemplatePath, spring);
    EXPECT_EQ(dialog.Text(control::kTemplateTitle), "Spring sale");
    EXPECT_EQ(dialog.Text(control::kPictureCount), "10");
    EXPECT_EQ(dialog.Text(control::kWidth), "480");
    EXPECT_EQ(dialog.Text(control::kHeight), "360");
    EXPECT_EQ(dialog.Text(control::kRatioText), "(480:360)");
    EXPECT_TRUE(dialog.Checked(control::kFixRatio));
    EXPECT_TRUE(dialog.Enabled(control::kPictureCount));
    EXPECT_FALSE(dialog.hidden[control::kPictureCountPrompt]);
    // `std::tie` compares both sides in one check; the slot size must already match the boxes
    // before any edit.
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(480, 360));
    EXPECT_FALSE(ws.controller.ControlsUpdating);
    EXPECT_EQ(dialog.closeRequests, 0);
}

// `dialogs.chosen` stays empty, which stands for a cancelled file dialog. The count box is still
// empty afterwards because the set-up stops before filling the controls.
TEST_F(NewPageCommandTest, CancelledTemplateChoiceClosesTheDialog) {
    ws.InitNewPageDialog(dialog);
    EXPECT_EQ(dialog.closeRequests, 1);
    EXPECT_FALSE(ws.controller.ControlsUpdating);
    EXPECT_EQ(dialog.Text(control::kPictureCount), "");
}

TEST_F(NewPageCommandTest, TemplateSettingNamesTheTemplate) {
    fs::create_directory(home.File("tpl"));
    const std::string relative = home.Write("tpl/a.htm", "<title>A</title>\n");
    // A relative value is resolved against the home folder, an absolute one is taken as it stands.
    // The last row names another file, so a path left over from the row before would show.
    const std::pair<std::string, std::string> cases[] = {
        {"tpl/a.htm", relative}, {relative, relative}, {spring, spring}};
    for (const auto& [value, path] : cases) {
        SetTemplateSetting(value);
        ws.InitNewPageDialog(dialog);
        EXPECT_EQ(ws.newPage.TemplatePath, path) << value;
        EXPECT_TRUE(dialogs.askedFolders.empty());
    }
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(NewPageCommandTest, UnreadableTemplateAsksAgainUntilOneCanBeRead) {
    SetTemplateSetting("template/missing.htm");
    // Three unreadable paths are met in turn: the setting, the missing file and a folder. Each
    // gives prompt 142 and another question. With the queued answers used up, the third question
    // gets `chosen`, which can be read but has no picture block, hence the closing 171.
    dialogs.openAnswers = {home.File("template/also-missing.htm"), home.File("template")};
    dialogs.chosen = fixed;
    ws.InitNewPageDialog(dialog);
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{142, 142, 142, 171}));
    EXPECT_EQ(dialogs.askedFolders.size(), 3u);
    EXPECT_EQ(ws.newPage.TemplatePath, fixed);
    // Without a title the path is shown.
    EXPECT_EQ(dialog.Text(control::kTemplateTitle), fixed);
    EXPECT_FALSE(dialog.Enabled(control::kPictureCount));
    EXPECT_TRUE(dialog.hidden[control::kPictureCountPrompt]);
}

TEST_F(NewPageCommandTest, ProbeReadsTitleAndPictureBlock) {
    struct Case {
        const char* text;
        const char* title;
        bool block;
    };
    // A title ends at its end tag or at the line end, and a later title replaces an earlier one.
    // The block tag counts in lower case, unclosed and behind a `<p>`, but not behind a title or
    // another `VEXTRONA_` tag on the same line.
    const Case cases[] = {
        {"<TITLE>Spring sale</TITLE>\n", "Spring sale", false},
        {"<title>春のセール\n", "春のセール", false},
        {"<title>a</title>\n<title>b</title>\n", "b", false},
        {"<p><vextrona_picture\n", "", true},
        {"<VEXTRONA_DATE>%d</x><VEXTRONA_PICTURE>\n", "", false},
        {"<title>x</title><VEXTRONA_PICTURE>\n", "x", false},
        {"<title>\n", "", false},
    };
    for (const Case& c : cases) {
        // Both results start out wrong, so a value that the probe fails to set cannot pass by
        // chance, not even in the rows that expect an empty title.
        std::string title = "old";
        bool block = !c.block;
        ASSERT_TRUE(ws.ProbeTemplate(home.Write("template/p.htm", c.text), title, block));
        EXPECT_EQ(title, c.title) << c.text;
        EXPECT_EQ(block, c.block) << c.text;
    }
    std::string title;
    bool block = false;
    // The title has no end tag and no line end; its 300 characters are cut to 259 and the probe
    // still succeeds.
    EXPECT_EQ(ws.ProbeTemplate(home.Write("template/long.htm", "<title>" + std::string(300, 'x')),
                               title, block),
              true);
    EXPECT_EQ(title.size(), 259u);
    EXPECT_FALSE(ws.ProbeTemplate(home.File("template/none.htm"), title, block));
    // A folder has to count as unreadable too, since the set-up asks again on that answer.
    EXPECT_FALSE(ws.ProbeTemplate(home.File("template"), title, block));
}

TEST_F(NewPageCommandTest, ChangeToATemplateWithoutBlockAnnouncesIt) {
    OpenDialog();
    dialogs.chosen = fixed;
    // The dialog was opened with a template that has a block, so prompt 171 can come only from
    // this change.
    EXPECT_TRUE(ws.ChooseTemplate(dialog, "", false));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{171});
    EXPECT_FALSE(dialog.Enabled(control::kPictureCount));

    // OK still makes the ten pictures of the default pattern.
    dialogs.saveAs = site.File("fixed_page.htm");
    EXPECT_TRUE(ws.FinishNewPageDialog(&dialog));
    for (int i = 1; i <= 10; ++i) {
        char name[32];
        std::snprintf(name, sizeof name, "fixed_page_%04d.jpg", i);
        EXPECT_TRUE(fs::exists(site.File(name))) << name;
    }
    // The ten pictures exist as files but the page has no row for them. Its own picture is looked
    // up beside the new page, not beside the template.
    EXPECT_EQ(Slots(), std::vector<std::string>{site.File("fixed.jpg")});
}

TEST_F(NewPageCommandTest, OkMakesThePagePicturesAndOpensIt) {
    OpenDialog();
    dialog.SetText(control::kPictureCount, "3");
    // With the ratio fixed at 480:360, a height of 300 gives a width of 300 * 480 / 360 = 400.
    dialog.SetText(control::kHeight, "300");
    EXPECT_EQ(dialog.Text(control::kWidth), "400");
    dialogs.saveAs = site.File("spring.htm");
    EXPECT_TRUE(ws.FinishNewPageDialog(&dialog));

    EXPECT_EQ(dialogs.askedSaveExtensions, std::vector<std::string>{"htm"});
    EXPECT_EQ(Slots(),
              (std::vector<std::string>{site.File("spring_0001.jpg"), site.File("spring_0002.jpg"),
                                        site.File("spring_0003.jpg")}));
    for (const std::string& slot : Slots()) EXPECT_EQ(PictureSize(slot), std::make_pair(400, 300));
    EXPECT_FALSE(fs::exists(site.File("spring_0004.jpg")));
    EXPECT_EQ(ws.openPage.PageOpen, 1);
    EXPECT_EQ(TemplateSetting(), spring);
    EXPECT_TRUE(view.controller.Checked(control::kFixRatio));
    EXPECT_EQ(recent.entries, std::vector<std::string>{site.File("spring.htm")});
    EXPECT_TRUE(prompter.shown.empty());
}

// Picture names take just the first 15 characters of the page name, so `springcollection2012` and
// `springcollection2013` both lead to `springcollectio_0001.jpg`. Files already there must survive
// the second page.
TEST_F(NewPageCommandTest, NewSeriesKeepsThePicturesOfAnotherPage) {
    OpenDialog();
    dialog.SetText(control::kPictureCount, "2");
    dialogs.saveAs = site.File("springcollection2012.htm");
    ASSERT_TRUE(ws.FinishNewPageDialog(&dialog));
    PictureSurface photo;
    photo.Create(64, 48, 0x336699);
    // The 64x48 photo replaces the first page's placeholder; its size tells a kept file from one
    // made anew at 480x360.
    ASSERT_TRUE(WritePictureFile(site.File("springcollectio_0001.jpg"), photo, 90));

    dialog.SetText(control::kPictureCount, "3");
    dialogs.saveAs = site.File("springcollection2013.htm");
    ASSERT_TRUE(ws.FinishNewPageDialog(&dialog));
    EXPECT_EQ(PictureSize(site.File("springcollectio_0001.jpg")), std::make_pair(64, 48));
    EXPECT_EQ(PictureSize(site.File("springcollectio_0003.jpg")), std::make_pair(480, 360));
    EXPECT_EQ(ws.openPage.SlotCount, 3);
}

TEST_F(NewPageCommandTest, PictureCountOutsideOneTo9999IsRefusedBeforeAnything) {
    OpenDialog();
    // Covers both ends of the range, 0 and 10000, and text that is no number. `saveAs` is filled
    // in each round, so a check made too late would leave a page in the site folder.
    for (const char* count : {"0", "-2", "", "x", "10000", "99999"}) {
        prompter.shown.clear();
        dialog.SetText(control::kPictureCount, count);
        dialogs.saveAs = site.File("a.htm");
        EXPECT_FALSE(ws.FinishNewPageDialog(&dialog)) << count;
        EXPECT_EQ(prompter.Ids(), std::vector<int>{175});
    }
    EXPECT_TRUE(dialogs.askedSaveExtensions.empty());
    EXPECT_TRUE(fs::is_empty(site.Path()));
}

TEST_F(NewPageCommandTest, FailuresAndCancelledSave) {
    OpenDialog();
    // With no `saveAs` the save dialog counts as cancelled: the result is false and nothing is
    // written.
    EXPECT_FALSE(ws.FinishNewPageDialog(&dialog));
    EXPECT_TRUE(fs::is_empty(site.Path()));

    // The template itself as the new page.
    dialogs.saveAs = spring;
    // True does not mean that a page was made: here and in the width 0 case below the call returns
    // true after showing an error prompt. False is the answer to a refused count or a cancelled
    // save.
    EXPECT_TRUE(ws.FinishNewPageDialog(&dialog));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{144});
    EXPECT_EQ(home.Read("template/spring.htm"), kBlockTemplate);

    prompter.shown.clear();
    dialog.SetText(control::kWidth, "0");
    dialogs.saveAs = site.File("a.htm");
    // The page is written before its pictures, so when a width of 0 makes the pictures fail,
    // `a.htm` remains on disk but is not opened.
    EXPECT_TRUE(ws.FinishNewPageDialog(&dialog));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{145});
    EXPECT_TRUE(fs::exists(site.File("a.htm")));
    EXPECT_EQ(ws.openPage.PageOpen, 0);
    EXPECT_EQ(TemplateSetting(), spring);
}

TEST_F(NewPageCommandTest, CancelRestoresTheControllerSize) {
    OpenDialog();
    dialog.SetText(control::kWidth, "640");
    dialog.SetChecked(control::kFixRatio, false);
    ws.FixRatioClicked(dialog);
    EXPECT_EQ(ws.slotPicture.SlotWidth, 640);
    // Null stands for Cancel. It brings back the size from the controller but not the ratio
    // choice, which stays off as clicked.
    EXPECT_FALSE(ws.FinishNewPageDialog(nullptr));
    EXPECT_EQ(std::tie(ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight),
              std::make_tuple(200, 150));
    EXPECT_EQ(ws.controller.FixRatio, 0);

    // The command itself restores the size too when its dialog is cancelled.
    ws.slotPicture.SlotWidth = 1;
    // A slot width of 1 is neither the default 480 nor the controller's 200, so 200 afterwards
    // proves that the command restored it.
    ws.NewPage();
    EXPECT_EQ(dialogs.newPageDialogs, 1);
    EXPECT_EQ(ws.slotPicture.SlotWidth, 200);
}

TEST_F(NewPageCommandTest, StepButtonsMoveInTens) {
    OpenDialog();
    // With the ratio off, a step changes the width alone.
    ws.controller.FixRatio = 0;
    // A step goes to the next multiple of ten in its direction, so 475 becomes 480 and 12 becomes
    // 10, not 2. Ten is the floor: 5 stepped down would reach 0 and is raised to 10, and text that
    // is no number ends there too.
    const std::tuple<const char*, int, const char*> cases[] = {
        {"475", 1, "480"}, {"12", -1, "10"}, {"5", -1, "10"}, {"-5", 1, "10"}, {"x", 1, "10"}};
    for (const auto& [before, step, after] : cases) {
        dialog.SetText(control::kWidth, before);
        ws.StepSize(dialog, control::kWidth, step);
        EXPECT_EQ(dialog.Text(control::kWidth), after) << before;
    }
    EXPECT_EQ(ws.slotPicture.SlotWidth, 10);
}

// Calls the steps behind OK one by one, without the dialog. `product.htm` and `gallery.htm` name
// their pictures after the new page, while `layout4.htm` keeps four fixed names whatever count is
// asked for.
TEST_F(NewPageCommandTest, ShippedTemplatesGiveTheirSlots) {
    // The slots the line scanner of earlier versions found in these pages.
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"product.htm",
         {"new_product_0001.jpg", "new_product_0002.jpg", "new_product_0003.jpg",
          "new_product_0004.jpg", "new_product_0005.jpg"}},
        {"gallery.htm",
         {"new_gallery_001.jpg", "new_gallery_002.jpg", "new_gallery_003.jpg",
          "new_gallery_004.jpg", "new_gallery_005.jpg"}},
        {"layout4.htm",
         {"layout4_main.jpg", "layout4_sub1.jpg", "layout4_sub2.jpg", "layout4_sub3.jpg"}}};
    for (const auto& [name, names] : cases) {
        const int slots = static_cast<int>(names.size());
        prompter.shown.clear();
        ws.newPage.TemplatePath = std::string(VEXTRONA_SHIPPED_TEMPLATES) + "/" + name;
        const std::string page = site.File(std::string("new_") + name);
        std::string pattern;
        // Must run first, because it fills `pattern`. Formatting that with 1 gives the first
        // picture's name, such as `new_product_0001.jpg` or, with three digits,
        // `new_gallery_001.jpg`, and the placeholders count on from there.
        ASSERT_TRUE(ws.WriteTemplatePage(page, pattern, 5)) << name;
        ASSERT_TRUE(
            ws.MakePlaceholders(PageFolder(page) + FormatText(pattern, {1LL}), 5, 480, 360));
        ASSERT_TRUE(ws.LoadPage(page, true));
        EXPECT_EQ(ws.openPage.SlotCount, slots) << name;
        std::vector<std::string> expected;
        for (const std::string& slot : names) expected.push_back(site.File(slot));
        EXPECT_EQ(Slots(), expected);
        for (const std::string& slot : Slots()) EXPECT_TRUE(fs::exists(slot)) << slot;
        EXPECT_TRUE(prompter.shown.empty()) << name;
        std::string title;
        bool block = false;
        ASSERT_TRUE(ws.ProbeTemplate(ws.newPage.TemplatePath, title, block));
        EXPECT_FALSE(title.empty());
        // Only the templates with a picture block follow the requested 5, so five slots and a
        // found block go together.
        EXPECT_EQ(block, slots == 5) << name;
    }
    // No call above names the style sheet, so it has to arrive beside the page as part of making
    // it.
    EXPECT_TRUE(fs::exists(site.File("gallery.css")));
}

}  // namespace
