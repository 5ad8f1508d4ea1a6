/*
 * Loads small pages and compares the working page made from them with the exact expected text,
 * together with the slot list, the messages shown and the files created. Loading gives each JPEG
 * reference a numbered id and a slot, turns relative addresses into file URLs, and puts refresh
 * and script lines before the end of the head or the body tag. Missing pictures are made as
 * placeholders, in some places only after a question. The later tests cover what a load does to
 * the session, the controller and the open page, including loads that fail.
 */
#include <filesystem>
#include <set>

#include "base/file_system.h"
#include "page/page_fixture.h"
#include "ports/control_ids.h"

namespace {

namespace fs = std::filesystem;

// RefreshNumberOffset in the open page points at the four zeros after VEXTRONA_, so the number can
// be found without searching the page again.
const std::string kRefreshLine = "<meta http-equiv=\"refresh\" content=1;URL=#VEXTRONA_0000>\r\n";

// The working page without the refresh line and the live lines after it.
std::string WithoutLiveLines(std::string working) {
    // The removed part runs from the refresh line through the end of the script tag with the
    // VEXTRONA_LIVE id. Text without a refresh line, such as a fragment with neither head nor
    // body, comes back unchanged.
    const size_t start = working.find(kRefreshLine);
    if (start == std::string::npos) return working;
    const std::string liveEnd = "\"></script>\r\n";
    // The search starts at the id of the second script, because an inline script with an end tag
    // of its own stands between it and the refresh line.
    const size_t end = working.find(liveEnd, working.find("VEXTRONA_LIVE\" src", start));
    return working.erase(start, end + liveEnd.size() - start);
}

class PageLoaderTest : public PageFixture {
  protected:
    // Picture files the pages of the tests refer to.
    void WritePictures() {
        // Without these files a load would create placeholders and call the text painter. The
        // loader needs them only to exist, so plain text will do as content.
        for (const char* name : {"photo.JPG", "a.jpeg", "a.jpg", "b.jpg", "img/top.jpg"}) {
            site.Write(name, "picture");
        }
    }
    // Gives a path on disk, as the slot list holds it. For the address written into the working
    // page, SiteUrl is the counterpart.
    std::string Site(const std::string& name) const { return site.File(name); }
};

// The id goes right after the tag name, the address gets double quotes whatever the page used, and
// the other attributes keep their spelling. GIF and PNG pictures become absolute but take no
// number, so the JPEG after them is still 0001.
TEST_F(PageLoaderTest, WorkingPageOfEachKindOfReference) {
    WritePictures();
    struct Case {
        std::string page;
        std::string working;  // with @ for the site's file URL
        std::vector<std::string> slots;
    };
    const std::vector<Case> cases = {
        {"<IMG SRC=\"photo.JPG\" width=\"200\">\n",
         "<IMG id=\"VEXTRONA_0001\" SRC=\"@photo.JPG\" width=\"200\">\r\n",
         {"photo.JPG"}},
        {"<img src='a.jpeg' alt=x>\r\n",
         "<img id=\"VEXTRONA_0001\" src=\"@a.jpeg\" alt=x>\r\n",
         {"a.jpeg"}},
        {"<img src=a.jpg>\n", "<img id=\"VEXTRONA_0001\" src=\"@a.jpg\">\r\n", {"a.jpg"}},
        {"<p><img src=\"a.jpg\"> and <img src=\"img/top.jpg\"></p>\n",
         "<p><img id=\"VEXTRONA_0001\" src=\"@a.jpg\"> and "
         "<img id=\"VEXTRONA_0002\" src=\"@img/top.jpg\"></p>\r\n",
         {"a.jpg", "img/top.jpg"}},
        // Other pictures are made absolute and leave the rest of the line to the scan.
        {"<img src=\"logo.gif\"><img src=\"a.jpg\">\n<img src=\"b.jpg\">\n",
         "<img src=\"@logo.gif\"><img id=\"VEXTRONA_0001\" src=\"@a.jpg\">\r\n"
         "<img id=\"VEXTRONA_0002\" src=\"@b.jpg\">\r\n",
         {"a.jpg", "b.jpg"}},
        {"<img src=\"logo.png\"><img src=\"b.jpg\">\n",
         "<img src=\"@logo.png\"><img id=\"VEXTRONA_0001\" src=\"@b.jpg\">\r\n",
         {"b.jpg"}},
        {"<body background=\"bg.gif\" text=\"#000000\"><img src=\"a.jpg\">\n<img src=\"b.jpg\">\n",
         "<body background=\"@bg.gif\" text=\"#000000\"><img id=\"VEXTRONA_0001\" "
         "src=\"@a.jpg\">\r\n"
         "<img id=\"VEXTRONA_0002\" src=\"@b.jpg\">\r\n",
         {"a.jpg", "b.jpg"}},
        // A JPEG body background is a slot of its own, before the pictures of the body.
        {"<body background=b.jpg><img src=\"a.jpg\">\n",
         "<body id=\"VEXTRONA_0001\" background=\"@b.jpg\"><img id=\"VEXTRONA_0002\" "
         "src=\"@a.jpg\">\r\n",
         {"b.jpg", "a.jpg"}},
        {"<img\n  alt=\"three lines\"\n  src=\"a.jpg\" width=1>\n",
         "<img id=\"VEXTRONA_0001\"\r\n  alt=\"three lines\"\r\n  src=\"@a.jpg\" width=1>\r\n",
         {"a.jpg"}},
        {"<img src=\"img\\top.jpg\">\n",
         "<img id=\"VEXTRONA_0001\" src=\"@img/top.jpg\">\r\n",
         {"img/top.jpg"}},
        // Addresses with a scheme stay as they are.
        {"<img src=\"http://example.com/logo.gif\">\n<img src=b.jpg>\n",
         "<img src=\"http://example.com/logo.gif\">\r\n"
         "<img id=\"VEXTRONA_0001\" src=\"@b.jpg\">\r\n",
         {"b.jpg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(Load(c.page));
        std::string expected = c.working;
        // Each round searches from the start again, so the loop ends only if the site's URL has no
        // @ in it.
        for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@')) {
            expected.replace(at, 1, SiteUrl());
        }
        EXPECT_EQ(WithoutLiveLines(WorkingPage()), expected);
        std::vector<std::string> slots;
        for (const std::string& name : c.slots) slots.push_back(Site(name));
        EXPECT_EQ(Slots(), slots);
        // Without </head>, the lines go before an explicit body tag.
        EXPECT_EQ(ws.openPage.RefreshNumberOffset >= 0, c.page.find("<body") != std::string::npos);
    }
    // Messages are not cleared between the cases, so this one check covers the whole table.
    EXPECT_TRUE(prompter.shown.empty());
}

// An address is decoded to find the file and encoded again for the working page. In a%3Fb.jpg the
// file is a?b.jpg, but a bare ? in the URL would begin a query, so %3F is written back. Letters
// outside ASCII stay readable.
TEST_F(PageLoaderTest, ReferencesAreUrlsAndSoAreTheWorkingPagesAddresses) {
    // The folder name needs escaping as well: each space becomes %20, and # becomes %23, which
    // would otherwise cut the URL off at a fragment.
    const std::string folder = "my #1 site";
    for (const char* name : {"写.jpg", "写 真.jpg", "100%.jpg", "%zz.jpg", "a?b.jpg"}) {
        site.Write(folder + "/" + name, "picture");
    }
    const std::string url = SiteUrl() + "my%20%231%20site/";
    struct Case {
        std::string page;
        std::string working;  // with @ for the folder's file URL
        std::string slot;     // the file name of the one slot, or empty for none
    };
    const std::vector<Case> cases = {
        {"<img src=\"%E5%86%99.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@写.jpg\">\r\n",
         "写.jpg"},
        {"<img src=\"%e5%86%99.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@写.jpg\">\r\n",
         "写.jpg"},
        {"<img src=\"写 真.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@写%20真.jpg\">\r\n",
         "写 真.jpg"},
        {"<img src=\"写%20真.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@写%20真.jpg\">\r\n",
         "写 真.jpg"},
        // Malformed escapes stay as they are.
        {"<img src=\"100%.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@100%25.jpg\">\r\n",
         "100%.jpg"},
        {"<img src=\"%zz.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@%25zz.jpg\">\r\n", "%zz.jpg"},
        {"<img src=\"a%3Fb.jpg\">\n", "<img id=\"VEXTRONA_0001\" src=\"@a%3Fb.jpg\">\r\n",
         "a?b.jpg"},
        {"<img src=\"logo.gif\"><img src=\"%E5%86%99.jpg\">\n",
         "<img src=\"@logo.gif\"><img id=\"VEXTRONA_0001\" src=\"@写.jpg\">\r\n", "写.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.page);
        ASSERT_TRUE(ws.LoadPage(site.Write(folder + "/index.htm", c.page), false));
        std::string expected = c.working;
        for (size_t at = expected.find('@'); at != std::string::npos; at = expected.find('@')) {
            expected.replace(at, 1, url);
        }
        // Compared without removing any live lines, as these fragments have no head or body tag to
        // place them at.
        EXPECT_EQ(WorkingPage(), expected);
        EXPECT_EQ(Slots(), c.slot.empty() ? std::vector<std::string>{}
                                          : std::vector<std::string>{Site(folder + "/" + c.slot)});
    }
}

// The six escapes are the UTF-8 bytes of two characters, three for each. The placeholder must get
// the decoded name, or the slot and the file the page shows would be two different things.
TEST_F(PageLoaderTest, MissingPictureNamedWithEscapesIsMadeUnderItsRealName) {
    ASSERT_TRUE(Load("<img src=\"%E5%86%99%E7%9C%9F.jpg\">\n"));
    EXPECT_EQ(Slots(), std::vector<std::string>{Site("写真.jpg")});
    EXPECT_TRUE(fs::exists(FsPath(Site("写真.jpg"))));
    EXPECT_FALSE(fs::exists(FsPath(Site("%E5%86%99%E7%9C%9F.jpg"))));
}

TEST_F(PageLoaderTest, RefreshLineStandsBeforeTheEndOfTheHead) {
    WritePictures();
    const std::string start = "<html><head><title>t</title>";
    ASSERT_TRUE(Load(start + "</head>\n<body><img src=a.jpg></body>\n"));
    const std::string working = WorkingPage();
    // Right after it, the watching script on one line and the state file beside the page.
    const size_t scriptStart = start.size() + kRefreshLine.size();
    // The script's text is cut out of the result and put back into the expected page, so this test
    // fixes its place and its form as a single line but not its content.
    const size_t scriptEnd = working.find("\r\n", scriptStart) + 2;
    const std::string script = working.substr(scriptStart, scriptEnd - scriptStart);
    EXPECT_TRUE(script.starts_with("<script>") && script.ends_with("</script>\r\n")) << script;
    EXPECT_EQ(working, start + kRefreshLine + script +
                           "<script id=\"VEXTRONA_LIVE\" src=\"file://" +
                           Private("Vextrona-live.js") + "\"></script>\r\n" +
                           "</head>\r\n<body><img id=\"VEXTRONA_0001\" src=\"" + SiteUrl() +
                           "a.jpg\"></body>\r\n");
    // Seven characters cover the four digits, the closing bracket and the line end, so an offset
    // that is off by one fails.
    EXPECT_EQ(working.substr(static_cast<size_t>(ws.openPage.RefreshNumberOffset), 7), "0000>\r\n");
}

// The page has neither </head> nor a line end at its close. The live lines then go directly before
// the body tag, whose own attributes must survive.
TEST_F(PageLoaderTest, RefreshLineStandsBeforeTheBodyOfAPageWithoutEndOfHead) {
    WritePictures();
    const std::string start = "<html><head><title>t</title>";
    ASSERT_TRUE(Load(start + "<body class=home><img src=a.jpg>"));
    const std::string working = WorkingPage();
    EXPECT_EQ(working.substr(0, start.size() + kRefreshLine.size()), start + kRefreshLine);
    EXPECT_NE(working.find("</script>\r\n<body class=home><img id=\"VEXTRONA_0001\""),
              std::string::npos);
    EXPECT_EQ(working.substr(static_cast<size_t>(ws.openPage.RefreshNumberOffset), 7), "0000>\r\n");
}

// The filler grows by seven letters per picture and adds up to 50820 characters, so tags fall at
// many different places relative to a fixed buffer. A tag cut in two would lose its slot and show
// in the count.
TEST_F(PageLoaderTest, LongLinesAreScannedWhole) {
    // A minified page: 120 pictures on one line, tags across every 1023-byte boundary.
    std::string page = "<html><head></head><body>";
    for (int i = 1; i <= 120; ++i) {
        const std::string name = "p" + std::to_string(i) + ".jpg";
        site.Write(name, "picture");
        page += std::string(static_cast<size_t>(i * 7), 'x') + "<img src=\"" + name + "\">";
    }
    ASSERT_TRUE(Load(page + "</body></html>"));
    ASSERT_EQ(ws.openPage.SlotCount, 120);
    EXPECT_EQ(ws.openPage.SlotPaths[119], Site("p120.jpg"));
    const std::string working = WorkingPage();
    // The live lines bring line ends of their own, so the search for another one starts behind
    // them. The page itself has none, and one found there would mean that the long line was broken
    // up.
    const size_t liveLinesEnd = working.find("\r\n", working.find("VEXTRONA_LIVE\" src"));
    EXPECT_EQ(working.find("\r\n", liveLinesEnd + 2), std::string::npos) << "one line";
}

TEST_F(PageLoaderTest, LineEndsBecomeCarriageReturnLineFeedWhereverTheyFall) {
    WritePictures();
    // The first CR LF straddles the reader's 64 KiB blocks; a lone CR stays as it is.
    const std::string filler(65535, 'a');
    // With 65535 letters in front, the CR is the last byte of the first 65536-byte block and the
    // LF the first of the next. A reader that treats blocks separately would write the line end
    // twice or wrongly.
    ASSERT_TRUE(Load(filler + "\r\nlone\rcr\n<img src=a.jpg>\r\n"));
    EXPECT_EQ(WorkingPage(), filler + "\r\nlone\rcr\r\n<img id=\"VEXTRONA_0001\" src=\"" +
                                 SiteUrl() + "a.jpg\">\r\n");
}

// C:/site/b.jpg counts as a direct address like the one with http. Each is refused with 165, and
// 141 follows because no slot is left. The load still succeeds and leaves both tags as they were
// written.
TEST_F(PageLoaderTest, DirectAddressesAreRefusedOneByOne) {
    const std::string page = "<img src=\"http://example.com/a.jpg\"><img src=\"C:/site/b.jpg\">\n";
    ASSERT_TRUE(Load(page));
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{165, 165, 141}));
    EXPECT_EQ(
        prompter.shown[0].text,
        "イメージタグの画像[http://example.com/a.jpg]は直接URLを指定しているため本ソフトでは扱え"
        "ません。\nウェブページからの相対パスで指定してください。");
    EXPECT_EQ(WorkingPage(),
              "<img src=\"http://example.com/a.jpg\"><img src=\"C:/site/b.jpg\">\r\n");
    EXPECT_EQ(ws.openPage.SlotCount, 0);
}

TEST_F(PageLoaderTest, MissingPictureGetsAPlaceholderNumberedAsItsSlot) {
    WritePictures();
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg><img src=\"new.jpg\">\n"));
    EXPECT_TRUE(fs::exists(Site("new.jpg")));
    // Only new.jpg is missing, so both painter calls belong to one placeholder. The count is
    // asserted first because the second call is read below.
    ASSERT_EQ(painter.calls.size(), 2u);
    EXPECT_EQ(painter.calls[1].text, "0003");
    EXPECT_EQ(painter.calls[1].pictureWidth, 480);
    EXPECT_TRUE(prompter.shown.empty());
}

// Folders are asked for one at a time from the outside in. After Yes to sub the question for deep
// follows, while No ends the questions and leads to 160 at once.
TEST_F(PageLoaderTest, MissingFolderIsCreatedOnlyWhenTheUserSaysYes) {
    WritePictures();
    struct Case {
        MessageAnswer answer;
        std::vector<int> messages;
        bool made;
    };
    for (const Case& c :
         {Case{MessageAnswer::Yes, {161, 161}, true}, Case{MessageAnswer::No, {161, 160}, false}}) {
        // The Yes round creates the folder, so it has to go before the No round can ask about it.
        fs::remove_all(Site("sub"));
        prompter.shown.clear();
        prompter.answers = {c.answer};
        ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg><img src=\"sub/deep/new.jpg\">\n"));
        EXPECT_EQ(prompter.Ids(), c.messages);
        EXPECT_EQ(prompter.shown[0].text, "フォルダー[sub]が存在しません。作成しますか？");
        if (c.made) {
            EXPECT_EQ(prompter.shown[1].text, "フォルダー[deep]が存在しません。作成しますか？");
        }
        EXPECT_EQ(fs::exists(Site("sub/deep/new.jpg")), c.made);
        // The slot is there either way.
        EXPECT_EQ(ws.openPage.SlotCount, 3);
        EXPECT_EQ(ws.openPage.SlotPaths[2], Site("sub/deep/new.jpg"));
    }
}

// What counts is where the path leads after decoding and resolving, not how it is spelled.
// a/../../x.jpg and %2E%2E/x.jpg both end in the site folder and bring question 202, while
// a/../x.jpg stays inside the page's folder and brings none.
TEST_F(PageLoaderTest, MissingPictureOutsideThePageFolderIsMadeOnlyWhenTheUserSaysYes) {
    // The page stands in site/www; "../" leads to the site folder itself.
    site.Write("www/sub/keep.txt", "");
    site.Write("shared.jpg", "picture");
    const std::string www = site.File("www");
    struct Case {
        std::string reference;
        MessageAnswer answer;
        std::vector<int> messages;
        std::string slot;  // empty: no slot
        bool made;
    };
    const std::vector<Case> cases = {
        {"../x.jpg", MessageAnswer::No, {202}, site.File("x.jpg"), false},
        {"..%2Fx.jpg", MessageAnswer::No, {202}, site.File("x.jpg"), false},
        {"..\\x.jpg", MessageAnswer::No, {202}, site.File("x.jpg"), false},
        {"a/../../x.jpg", MessageAnswer::No, {202}, site.File("x.jpg"), false},
        {"%2E%2E/x.jpg", MessageAnswer::No, {202}, site.File("x.jpg"), false},
        {"../x.jpg", MessageAnswer::Yes, {202}, site.File("x.jpg"), true},
        // A picture that is there is the page's own, wherever it stands.
        {"../shared.jpg", MessageAnswer::No, {}, site.File("shared.jpg"), true},
        // The site's root is not known: no slot, as for an address.
        {"/img/x.jpg", MessageAnswer::Yes, {165, 141}, "", false},
        {"\\img\\x.jpg", MessageAnswer::Yes, {165, 141}, "", false},
        {"%2Fimg/x.jpg", MessageAnswer::Yes, {165, 141}, "", false},
        {"sub/x.jpg", MessageAnswer::No, {}, www + "/sub/x.jpg", true},
        {"a/../x.jpg", MessageAnswer::No, {}, www + "/x.jpg", true},
        {"./sub//x.jpg", MessageAnswer::No, {}, www + "/sub/x.jpg", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reference);
        // Removes what an earlier case may have made. Otherwise the x.jpg created after Yes would
        // be found as an existing picture, and later cases would ask nothing.
        for (const char* made : {"x.jpg", "www/x.jpg", "www/sub/x.jpg", "www/img", "www/a"}) {
            fs::remove_all(site.File(made));
        }
        prompter.shown.clear();
        prompter.answers = {c.answer};
        const std::string page =
            "<html><head></head><body><img src=\"" + c.reference + "\"></body></html>\n";
        ASSERT_TRUE(ws.LoadPage(site.Write("www/index.htm", page), false));
        EXPECT_EQ(prompter.Ids(), c.messages);
        // Only the cases with this question look at its text. Testing for an empty list first
        // keeps the index valid for cases without messages.
        if (!c.messages.empty() && c.messages[0] == 202) {
            EXPECT_EQ(prompter.shown[0].text, "ウェブページのフォルダーの外にあるフォルダー[" +
                                                  site.Path() + "]に画像を作成しますか？");
            EXPECT_EQ(prompter.shown[0].buttons, MessageButtons::YesNo);
            EXPECT_EQ(prompter.shown[0].defaultAnswer, MessageAnswer::No);
        }
        EXPECT_EQ(Slots(),
                  c.slot.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.slot});
        if (!c.slot.empty()) {
            EXPECT_EQ(fs::exists(c.slot), c.made);
        }
        EXPECT_FALSE(fs::exists(site.File("www/img")));
        // The .. after a is resolved in the text of the path, so the folder a need not exist and
        // must not be created on the way.
        EXPECT_FALSE(fs::exists(site.File("www/a")));
        if (c.slot.empty() && !c.reference.starts_with('%')) {
            EXPECT_NE(WorkingPage().find("<img src=\"" + c.reference + "\">"), std::string::npos);
        }
    }
}

// A picture that would be no slot anyway cannot be resolved without knowing the site's root, so
// its address is left alone rather than joined to the page's folder.
TEST_F(PageLoaderTest, OtherReferencesFromTheSiteRootStayAsTheyAre) {
    WritePictures();
    ASSERT_TRUE(Load("<body background=\"/bg.gif\"><img src=\"/logo.gif\">\n<img src=a.jpg>\n"));
    EXPECT_EQ(WithoutLiveLines(WorkingPage()),
              "<body background=\"/bg.gif\"><img src=\"/logo.gif\">\r\n"
              "<img id=\"VEXTRONA_0001\" src=\"" +
                  SiteUrl() + "a.jpg\">\r\n");
}

TEST_F(PageLoaderTest, ListingOnlyWritesNoPlaceholderAndAsksNothing) {
    // The three references would otherwise bring a placeholder, a question about the folder new
    // and a question about the place outside the page. The slots are still listed, so a caller can
    // read them without the disk being changed.
    ws.session.ListingOnly = true;
    ASSERT_TRUE(Load("<img src=a.jpg><img src=\"new/b.jpg\"><img src=\"../c.jpg\">\n"));
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_EQ(ws.openPage.SlotCount, 3);
    EXPECT_EQ(std::distance(fs::directory_iterator(site.Path()), fs::directory_iterator()), 1)
        << "the page alone";
    EXPECT_FALSE(fs::exists(Site("a.jpg")));
    EXPECT_FALSE(fs::exists(Site("new")));
    EXPECT_TRUE(painter.calls.empty());
}

// A name of 304 characters is longer than the usual limit of 255 for one file name, so creating it
// fails. No folder is missing, so 160 comes without a question before it, and the slot is kept.
TEST_F(PageLoaderTest, PlaceholderThatCannotBeWrittenWithoutAFolderPart) {
    ASSERT_TRUE(Load("<img src=\"" + std::string(300, 'n') + ".jpg\">\n"));
    EXPECT_EQ(prompter.Ids(), std::vector<int>{160});
    EXPECT_EQ(ws.openPage.SlotCount, 1);
}

// The table starts with room for 8 and grows by 256 when full: the 9th slot makes it 264 and the
// 265th 520. Loading starts the count again but keeps the room, so 300 slots fit without growing.
TEST_F(PageLoaderTest, SlotTableGrowsInStepsOf256) {
    std::string page;
    for (int i = 1; i <= 300; ++i) page += "<img src=\"p" + std::to_string(i) + ".jpg\">\n";
    for (int i = 1; i <= 300; ++i) site.Write("p" + std::to_string(i) + ".jpg", "picture");
    std::vector<int> capacities;
    for (int i = 0; i < 300; ++i) {
        ws.AddSlot("x");
        if (capacities.empty() || capacities.back() != ws.openPage.SlotCapacity) {
            capacities.push_back(ws.openPage.SlotCapacity);
        }
    }
    EXPECT_EQ(capacities, (std::vector<int>{8, 264, 520}));

    ASSERT_TRUE(Load(page));
    EXPECT_EQ(ws.openPage.SlotCount, 300);
    EXPECT_EQ(ws.openPage.SlotCapacity, 520);
    // The vector is as long as the capacity, not the count. Entries from SlotCount on are not
    // slots of the page, so readers must stop at the count.
    EXPECT_EQ(ws.openPage.SlotPaths.size(), 520u);
    EXPECT_EQ(ws.openPage.SlotPaths[299], Site("p300.jpg"));
    EXPECT_NE(WorkingPage().find("id=\"VEXTRONA_0300\""), std::string::npos);
}

TEST_F(PageLoaderTest, LoadOpensTheFirstSlotAndShowsTheBrowserUnlessModeIsMinusOne) {
    WritePictures();
    for (const int mode : {-1, 0}) {
        shell.starts.clear();
        ws.browser.UpdateBrowser = mode;
        // Set to the second slot so that the return to the first is the work of the load and not
        // simply the starting value.
        ws.openPage.CurrentSlot = 1;
        ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n"));
        EXPECT_EQ(ws.openPage.CurrentSlot, 0);
        EXPECT_EQ(ws.openPage.PageOpen, 1);
        EXPECT_EQ(view.controller.Text(1033), "1");
        EXPECT_GT(view.redraws, 0);
        EXPECT_EQ(shell.starts.size(), mode == -1 ? 0u : 1u);
    }
    // The list is cleared at the start of each round, so the entry read here is from the round
    // with mode 0.
    EXPECT_EQ(shell.starts[0].document, Private("Vextrona.htm"));
}

// A load without a new session changes neither the stamp, the recent pages nor the settings file.
// With one, the stamp is made from the clock and stored together with the page's path.
TEST_F(PageLoaderTest, StartingASessionStampsAndRemembersThePage) {
    WritePictures();
    const std::string before = ws.capture.SessionStamp;
    ASSERT_TRUE(Load("<img src=a.jpg>\n", false));
    EXPECT_EQ(ws.capture.SessionStamp, before);
    EXPECT_TRUE(recent.entries.empty());
    EXPECT_FALSE(fs::exists(home.File("vextrona.ini")));

    ASSERT_TRUE(Load("<img src=a.jpg>\n", true));
    const std::string first = ws.capture.SessionStamp;
    EXPECT_EQ(first, Workspace::MakeTimeStamp(clock.now));
    EXPECT_EQ(home.Read("vextrona.ini"),
              "[PREVIOUS]\nHTML_PATH=" + Site("index.htm") + "\nSTART_TIME=" + first + "\n");
    EXPECT_EQ(recent.entries, std::vector<std::string>{Site("index.htm")});

    // Stamps go down to the second, so one second is enough to tell two sessions apart.
    clock.now += 1;
    ASSERT_TRUE(Load("<img src=a.jpg>\n", true));
    EXPECT_NE(ws.capture.SessionStamp, first);
}

// The load itself succeeds and takes a new stamp. Only the storing is given up, and both stored
// values stay those of the earlier page, so path and stamp still belong together.
TEST_F(PageLoaderTest, APagePathThatCannotBeStoredLeavesTheStoredSessionWhole) {
    WritePictures();
    ASSERT_TRUE(Load("<img src=a.jpg>\n", true));
    const std::string stored = home.Read("vextrona.ini");
    clock.now += 1;
    // A line end in the path cannot go into the settings file: neither key is written, so
    // that the earlier page never goes on under this session's stamp.
    ASSERT_TRUE(ws.LoadPage(site.Write("new\nline.htm", "<img src=a.jpg>\n"), true));
    EXPECT_NE(ws.capture.SessionStamp, Workspace::MakeTimeStamp(clock.now - 1));
    EXPECT_EQ(home.Read("vextrona.ini"), stored);
}

// A missing file and a folder in place of a page both give 130, and a working page that cannot be
// written gives 129. In each case the two slots of the open page remain.
TEST_F(PageLoaderTest, FailuresLeaveTheOpenPageAsItWas) {
    WritePictures();
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    const std::string stamp = ws.capture.SessionStamp;
    const std::string working = WorkingPage();
    // Moves the time on so that a session wrongly started by one of the failing loads would show
    // as a changed stamp.
    clock.now += 60;

    EXPECT_FALSE(ws.LoadPage(site.File("missing.htm"), true));
    EXPECT_FALSE(ws.LoadPage(site.Path(), true));
    const std::string workingPage = ws.openPage.WorkingPagePath;
    ws.openPage.WorkingPagePath = temp.File("no/such/folder/Vextrona.htm");
    EXPECT_FALSE(Load("<img src=a.jpg>\n", true));
    EXPECT_EQ(prompter.Ids(), (std::vector<int>{130, 130, 129}));
    EXPECT_EQ(ws.openPage.SlotCount, 2);

    // A page without pictures replaces the working page but nothing else.
    ws.openPage.WorkingPagePath = workingPage;
    // A session is asked for here but none begins, as a page without pictures has nothing to
    // capture. The stamp checked below is still the first page's.
    ASSERT_TRUE(Load("<p>text only</p>\n", true));
    EXPECT_EQ(prompter.Ids().back(), 141);
    EXPECT_EQ(ws.openPage.SlotCount, 0);
    EXPECT_EQ(ws.capture.SessionStamp, stamp);
    EXPECT_NE(WorkingPage(), working);
}

TEST_F(PageLoaderTest, PageWithoutPicturesLeavesTheControllerWithoutSlots) {
    WritePictures();
    // Without a ready camera the capture button could be off for that reason alone, and finding it
    // disabled later would prove nothing.
    ws.capture.CameraReady = true;
    ASSERT_TRUE(Load("<img src=a.jpg><img src=b.jpg>\n", true));
    // Set by hand, so that the 0 expected at the end has to come from the second load clearing it.
    ws.capture.ShotExists = 1;
    FakeControls& controller = view.controller;
    ASSERT_TRUE(controller.Enabled(control::kCapture));
    ASSERT_EQ(controller.Text(control::kSlotCount), "/2");

    ASSERT_TRUE(Load("<p>text only</p>\n", true));
    EXPECT_EQ(prompter.Ids().back(), 141);
    EXPECT_FALSE(controller.Enabled(control::kCapture));
    EXPECT_FALSE(controller.Enabled(control::kNext));
    EXPECT_FALSE(controller.Enabled(control::kSlotNumber));
    EXPECT_EQ(controller.Text(control::kSlotCount), "");
    EXPECT_EQ(ws.capture.CaptureEnabled, 0);
    EXPECT_EQ(ws.capture.ShotExists, 0);
}

// Loading twice means the second page has to replace an existing file. Any helper file used for
// that would show up as an extra name beside the page and the lock file.
TEST_F(PageLoaderTest, WorkingPageIsReplacedWholeLeavingNoTemporaryFiles) {
    WritePictures();
    ASSERT_TRUE(Load("<img src=a.jpg>\n"));
    ASSERT_TRUE(Load("<img src=b.jpg>\n"));
    // A directory is listed in no particular order, so the names go into a set, which can be
    // compared as a whole.
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(ws.browser.WorkingFolder.Path())) {
        names.insert(entry.path().filename().string());
    }
    EXPECT_EQ(names, (std::set<std::string>{"Vextrona.htm", "Vextrona.lock"}));
    EXPECT_TRUE(fs::is_regular_file(Private("Vextrona.htm")));
}

}  // namespace
