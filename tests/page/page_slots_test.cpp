#include <filesystem>

#include "base/file_system.h"
#include "page/file_url.h"
#include "page/page_fixture.h"

namespace {

namespace fs = std::filesystem;

class PageSlotsTest : public PageFixture {
  protected:
    // Each slot as its picture's name below the site folder, then its variants, joined by |.
    std::vector<std::string> SlotNames() const {
        std::vector<std::string> names;
        const std::string folder = site.Path() + "/";
        for (int slot = 0; slot < ws.openPage.SlotCount; ++slot) {
            std::string name = ws.openPage.SlotPaths[slot].substr(folder.size());
            for (const std::string& variant : ws.openPage.SlotVariants[slot]) {
                name += "|" + variant.substr(folder.size());
            }
            names.push_back(name);
        }
        return names;
    }
};

// A minified page of about 300 KB on one line, a picture every 1000 bytes.
std::string MinifiedPage() {
    std::string page = "<!doctype html><html><head><title>m</title></head><body>";
    for (int i = 1; i <= 300; ++i) {
        page += "<div class=c>" + std::string(960, 'x') + "<img src=\"m" + std::to_string(i) +
                ".jpg\"></div>";
    }
    return page + "</body></html>";
}

std::vector<std::string> MinifiedSlots() {
    std::vector<std::string> slots;
    for (int i = 1; i <= 300; ++i) slots.push_back("m" + std::to_string(i) + ".jpg");
    return slots;
}

TEST_F(PageSlotsTest, EachSnippetGivesTheSlotsABrowserShows) {
    struct Row {
        const char* what;
        std::string page;
        std::vector<std::string> slots;
    };
    const std::vector<Row> rows = {
        {"comment", "<!-- <img src=a.jpg> --><img src=b.jpg>", {"b.jpg"}},
        {"script", "<script>var s='<img src=a.jpg>';</script><img src=b.jpg>", {"b.jpg"}},
        {"style text is no markup",
         "<style>/* <img src=a.jpg> */</style><img src=b.jpg>",
         {"b.jpg"}},
        {"template", "<template><img src=a.jpg></template><img src=b.jpg>", {"b.jpg"}},
        {"textarea", "<textarea><img src=a.jpg></textarea><img src=b.jpg>", {"b.jpg"}},
        {"noscript in the head",
         "<head><noscript><img src=a.jpg></noscript></head><img src=b.jpg>",
         {"b.jpg"}},
        {"noscript in the body",
         "<body><noscript><img src=a.jpg></noscript><img src=b.jpg>",
         {"b.jpg"}},
        {"self-closed iframe", "<iframe/><img src=a.jpg></iframe><img src=b.jpg>", {"b.jpg"}},
        {"title", "<title><img src=a.jpg></title><img src=b.jpg>", {"b.jpg"}},
        {"single quotes", "<img src='a.jpg'>", {"a.jpg"}},
        {"spaces around =", "<img src = \"a.jpg\" >", {"a.jpg"}},
        {"upper case", "<IMG SRC=A.JPG>", {"A.JPG"}},
        {"src= inside another value", "<img alt=\"src=b.jpg\" src=a.jpg>", {"a.jpg"}},
        {"four-letter extension", "<img src=a.jpeg><img src=b.png><img src=c.gif>", {"a.jpeg"}},
        {"entity", "<img src=\"a&amp;b.jpg\">", {"a&b.jpg"}},
        {"numeric entity", "<img src=\"&#97;.jpg\">", {"a.jpg"}},
        {"query and fragment", "<img src=\"a.jpg?ver=2#top\">", {"a.jpg"}},
        {"escape decoded once", "<img src=\"a%2520b.jpg\">", {"a%20b.jpg"}},
        {"srcset widths",
         "<img src=a.jpg srcset=\"a-300.jpg 300w, a-1024.jpg 1024w,a-768.jpg 768w\">",
         {"a.jpg|a-300.jpg|a-1024.jpg|a-768.jpg"}},
        {"srcset densities without src",
         "<img srcset=\"s1.jpg 1x, s2.jpg 2x\">",
         {"s2.jpg|s1.jpg"}},
        {"srcset with commas in a name", "<img srcset=\"a,1.jpg 1x,b.jpg 2x\">", {"b.jpg|a,1.jpg"}},
        {"picture sources of JPEG type",
         "<picture><source type=\"image/webp\" srcset=\"p.webp\">"
         "<source srcset=\"p-800.jpg 800w\" type=\"image/jpeg\" media=\"(min-width:600px)\">"
         "<source srcset=\"p-400.jpg\"><img src=\"p.jpg\"></picture>",
         {"p.jpg|p-800.jpg|p-400.jpg"}},
        {"picture source naming a JPEG as WebP",
         "<picture><source type=image/webp srcset=w.jpg><img src=p.jpg></picture>",
         {"p.jpg"}},
        {"style attribute backgrounds",
         "<div style=\"background-image:url('a.jpg')\"></div>"
         "<div style=\"background: #fff url( b.jpg ) no-repeat\"></div>"
         "<div style=\"list-style-image:url(c.jpg)\"></div>",
         {"a.jpg", "b.jpg"}},
        {"quotes as entities in a style attribute",
         "<div style=\"background-image:url(&quot;a.jpg&quot;)\"></div>",
         {"a.jpg"}},
        {"style element",
         "<style>.a{color:red}.b{background:url(\"s.jpg\") center}</style>",
         {"s.jpg"}},
        {"image button", "<input type=image src=a.jpg><input type=text src=b.jpg>", {"a.jpg"}},
        {"body background", "<body background=\"bg.jpg\"><img src=a.jpg>", {"bg.jpg", "a.jpg"}},
        {"one file shown twice",
         "<a href=a.jpg><img src=a.jpg></a><img src=b.jpg><img src=a.jpg>",
         {"a.jpg", "b.jpg"}},
        {"a variant outside the page's folder",
         "<img src=a.jpg srcset=\"../up.jpg 2x\">",
         {"a.jpg"}},
        {"a variant shown alone",
         "<img src=a.jpg srcset=\"a2.jpg 2x\"><img src=a2.jpg>",
         {"a.jpg|a2.jpg"}},
        {"not files of the site",
         "<img src=\"data:image/jpeg;base64,AAAA\"><img srcset=\"http://x.example/a.jpg 1x\">"
         "<div style=\"background:url(//cdn.example/b.jpg)\"></div><img src=c.jpg>",
         {"c.jpg"}},
        {"CR-only line ends", "<p>\r<img\rsrc=a.jpg>\r<img src=b.jpg>\r", {"a.jpg", "b.jpg"}},
        {"SVG image", "<svg><image href=a.jpg /></svg><img src=b.jpg>", {"b.jpg"}},
        {"a '<' in text", "<p>1 < 2 <3 <img src=a.jpg>", {"a.jpg"}},
        {"text and pictures a table moves out",
         "<table>text<img src=a.jpg><tr><td class=c><img src=b.jpg></table>",
         {"a.jpg", "b.jpg"}},
        {"attributes nobody reads around those read",
         "<img class=\"x src=y.jpg\" data-src=z.jpg src=a.jpg title='src=w.jpg'>",
         {"a.jpg"}},
        {"300 KB on one line", MinifiedPage(), MinifiedSlots()},
    };
    ws.session.ListingOnly = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        prompter.shown.clear();
        ASSERT_TRUE(Load(row.page));
        EXPECT_EQ(SlotNames(), row.slots);
    }
}

TEST_F(PageSlotsTest, JapaneseNamesResolveInEachEncoding) {
    // 表, ソ and 能 end in the byte of '\' in Shift_JIS.
    struct Row {
        const char* what;
        std::string page;
    };
    const std::vector<Row> rows = {
        {"Shift_JIS", "<meta charset=\"Shift_JIS\"><img src=\"\x83\x5C/\x95\x5C\x94\x5C.jpg\">"},
        {"Shift_JIS in http-equiv",
         "<META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; charset=x-sjis\">"
         "<img src=\"\x83\x5C/\x95\x5C\x94\x5C.jpg\">"},
        {"EUC-JP", "<meta charset=euc-jp><img src=\"\xA5\xBD/\xC9\xBD\xC7\xBD.jpg\">"},
        {"UTF-8 with a byte order mark", "\xEF\xBB\xBF<img src=\"ソ/表能.jpg\">"},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        fs::remove_all(FsPath(site.File("ソ")));
        prompter.shown.clear();
        prompter.answers = {MessageAnswer::Yes};
        ASSERT_TRUE(Load(row.page));
        EXPECT_EQ(SlotNames(), std::vector<std::string>{"ソ/表能.jpg"});
        ASSERT_EQ(prompter.Ids(), std::vector<int>{161});
        EXPECT_EQ(prompter.shown[0].text, "フォルダー[ソ]が存在しません。作成しますか？");
        EXPECT_TRUE(fs::exists(FsPath(site.File("ソ/表能.jpg"))));
        // The working page stays in the page's encoding; the slot's address is written there
        // with character references.
        const std::string working = WorkingPage();
        EXPECT_NE(working.find(row.page.substr(0, row.page.find("<img"))), std::string::npos);
        const std::string address = row.page.find("charset") != std::string::npos
                                        ? "&#12477;/&#34920;&#33021;.jpg"
                                        : "ソ/表能.jpg";
        EXPECT_NE(working.find("src=\"" + SiteUrl() + address + "\""), std::string::npos)
            << working;
    }
}

TEST_F(PageSlotsTest, WorkingPageKeepsQueriesAndMakesEveryRelativeReferenceAbsolute) {
    site.Write("a.jpg", "picture");
    site.Write("a-300.jpg", "picture");
    ASSERT_TRUE(
        Load("<html><head><link rel=stylesheet href=\"css/site.css?ver=6\">"
             "<link rel=preload as=image imagesrcset=\"a-300.jpg 300w\">"
             "<script src=js/app.js></script>"
             "<style>@import \"more.css\";.h{background:url(bg.png)}</style></head>"
             "<body><a href=\"#top\">top</a><a href=page2.htm>next</a>"
             "<img src=\"a.jpg?v=2\" srcset=\"a-300.jpg?v=2 300w, a.jpg 900w\" id=hero>"
             "<div style=\"background:url('a.jpg')\"></div>"
             "<img src=\"http://example.com/x.png\"></body></html>"));
    const std::string url = SiteUrl();
    const std::string working = WorkingPage();
    for (const std::string& expected :
         {"href=\"" + url + "css/site.css?ver=6\"", "src=\"" + url + "js/app.js\"",
          "@import \"" + url + "more.css\"", "url(" + url + "bg.png)",
          std::string("<a href=\"#top\">"), "href=\"" + url + "page2.htm\"",
          "imagesrcset=\"" + url + "a-300.jpg 300w\"",
          "<a name=\"VEXTRONA_0001\"></a><img src=\"" + url + "a.jpg?v=2\" srcset=\"" + url +
              "a-300.jpg?v=2 300w, " + url + "a.jpg 900w\" id=hero>",
          "<div style=\"background:url('" + url + "a.jpg')\"></div>",
          std::string("<img src=\"http://example.com/x.png\">")}) {
        EXPECT_NE(working.find(expected), std::string::npos) << expected << "\n" << working;
    }
    EXPECT_EQ(SlotNames(), std::vector<std::string>{"a.jpg|a-300.jpg"});
}

TEST_F(PageSlotsTest, ABaseOfThePageLeadsItsReferences) {
    for (const std::string name : {"shop/a.jpg", "shop/b.jpg", "shop/c.jpg", "a.jpg", "b.jpg"}) {
        site.Write(name, "picture");
    }
    site.Write("shop/s.css", ".c{background:url(c.jpg)}");
    site.Write("s.css", ".c{background:url(b.jpg)}");
    const std::string body =
        "<body><a href=#top>top</a><img src=a.jpg><div style=\"background:url(b.jpg)\"></div>"
        "<img src=/root.png><img src=http://cdn.example/x.jpg></body>";
    const std::string local = SiteUrl() + "shop/";
    const std::vector<std::string> shopSlots = {"shop/a.jpg", "shop/b.jpg", "shop/c.jpg"};
    struct Row {
        const char* what;
        std::string head;
        std::vector<std::string> slots;
        std::vector<std::string> written;
        std::vector<int> messages;
    };
    const std::vector<Row> rows = {
        {"a folder of the site",
         "<base href=shop/>",
         shopSlots,
         {"src=\"" + local + "a.jpg\"", "url(" + local + "b.jpg)", "href=\"" + local + "s.css\""},
         {165}},
        {"a file of that folder, with a query",
         "<base href=\"shop/index.htm?x=1#y\">",
         shopSlots,
         {"src=\"" + local + "a.jpg\""},
         {165}},
        {"its file URL",
         "<base href=\"" + local + "\">",
         shopSlots,
         {"src=\"" + local + "a.jpg\""},
         {165}},
        {"a web site",
         "<base href=\"http://example.com/shop/index.htm\">",
         {},
         {"src=\"http://example.com/shop/a.jpg\"", "url(http://example.com/shop/b.jpg)",
          "href=\"http://example.com/shop/s.css\"", "src=\"http://example.com/root.png\""},
         {165, 165, 141}},
        {"an empty one",
         "<base href=\"\">",
         {"a.jpg", "b.jpg"},
         {"src=\"" + SiteUrl() + "a.jpg\""},
         {165}},
        {"one in a template",
         "<template><base href=shop/></template>",
         {"a.jpg", "b.jpg"},
         {"src=\"" + SiteUrl() + "a.jpg\""},
         {165}},
    };
    ws.session.ListingOnly = true;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        prompter.shown.clear();
        ASSERT_TRUE(Load("<html><head>" + row.head + "<link rel=stylesheet href=s.css></head>" +
                         body + "</html>"));
        EXPECT_EQ(SlotNames(), row.slots);
        EXPECT_EQ(prompter.Ids(), row.messages);
        const std::string working = WorkingPage();
        // Fragments, the refresh line and the live anchors stay on the working page.
        EXPECT_NE(working.find("<a href=#top>"), std::string::npos);
        if (row.head.starts_with("<base")) {
            EXPECT_NE(working.find("<base href=\"" + FileUrl(ws.openPage.WorkingPagePath) + "\""),
                      std::string::npos)
                << working;
        }
        for (const std::string& expected : row.written) {
            EXPECT_NE(working.find(expected), std::string::npos) << expected << "\n" << working;
        }
    }
    // The first base counts for the whole page, also for the pictures before it.
    prompter.shown.clear();
    ASSERT_TRUE(Load("<img src=a.jpg><base href=shop/><base href=other/>"));
    EXPECT_EQ(SlotNames(), std::vector<std::string>{"shop/a.jpg"});
}

TEST_F(PageSlotsTest, ImportedStyleSheetsGiveTheirBackgroundsAfterTheImportingSheet) {
    site.Write("css/main.css",
               "@import \"parts/a.css\"; @import url(b.css) screen;\n.m{background:url(m.jpg)}");
    // Sheets that import each other, or themselves, are read once.
    site.Write("css/parts/a.css", "@import '../main.css';.a{background-image:url(\"a.jpg?v=1\")}");
    site.Write("css/b.css", "@import \"b.css\";.b{background:url(../top.jpg)}");
    site.Write("css/s.css", ".s{background:url(s.jpg)}");
    ws.session.ListingOnly = true;
    ASSERT_TRUE(
        Load("<link rel=stylesheet href=css/main.css><style>@import \"css/s.css\";</style>"
             "<template><style>@import \"css/t.css\";</style></template><img src=p.jpg>"));
    EXPECT_EQ(SlotNames(), (std::vector<std::string>{"p.jpg", "css/m.jpg", "css/parts/a.jpg",
                                                     "top.jpg", "css/s.jpg"}));

    // A chain of imports is followed eight sheets deep below the linked one.
    for (int i = 0; i < 12; ++i) {
        site.Write("chain/d" + std::to_string(i) + ".css", "@import \"d" + std::to_string(i + 1) +
                                                               ".css\";.d{background:url(d" +
                                                               std::to_string(i) + ".jpg)}");
    }
    ASSERT_TRUE(Load("<link rel=stylesheet href=chain/d0.css>"));
    std::vector<std::string> chain;
    for (int i = 0; i <= 8; ++i) chain.push_back("chain/d" + std::to_string(i) + ".jpg");
    EXPECT_EQ(SlotNames(), chain);
}

}  // namespace
