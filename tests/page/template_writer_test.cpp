/*
 * Writes small templates to one temporary folder, has the workspace make a page from them in the
 * site folder, and compares the page text and the picture name pattern handed back. A table of
 * cases covers the picture block and the image marker; separate tests cover the date marker, which
 * depends on the fixture's clock, and the file marker, which also copies a file beside the page.
 * The remaining tests cover long blocks and refusals, where the target must stay unwritten. Lines
 * that end in LF are expected with CR LF in the page.
 */
#include <cctype>
#include <filesystem>
#include <string>
#include <vector>

#include "page/page_fixture.h"

namespace {

class TemplateWriterTest : public PageFixture {
  protected:
    // Writes `text` as the template and the page `name` from it in the site folder.
    std::string WritePage(const std::string& text, const std::string& name, int count) {
        ws.newPage.TemplatePath = templates.Write("template.htm", text);
        // Cleared first, so that what a test finds in pattern was handed out for this page.
        pattern.clear();
        EXPECT_TRUE(ws.WriteTemplatePage(site.File(name), pattern, count));
        return site.Read(name);
    }

    TempFolder templates;
    std::string pattern;
};

struct TemplateCase {
    const char* name;
    const char* templateText;
    const char* page;
    int count;
    const char* expected;
    const char* pattern;
};

// The two times are 10:15:30 and 12:00 UTC on their days, so the local date is the named one in
// time zones from ten hours behind UTC to eleven ahead; further out a run could see a neighbouring
// day.
constexpr std::time_t k15March2012 = 1331806530;
constexpr std::time_t k5January2013 = 1357387200;

// A block is written count times while the picture number goes up by one. The name prefix is cut
// to 15 bytes at a character boundary: a春のセー is 1 + 4 * 3 = 13 bytes, and ル would make 16. A
// percent sign in it is doubled in the pattern but single in the page. In the case with several
// %s, the first takes the picture name and the rest, the src value among them, stay as %s.
// Conversions such as %n and %99999d come out as text.
const TemplateCase kCases[] = {
    {"picture block with its src replaced",
     "<VEXTRONA_PICTURE>\n<p><img src=\"sample.jpg\" width=\"320\"></p>\n</VEXTRONA_PICTURE>\n",
     "spring.htm", 3,
     "<p><img src=\"spring_0001.jpg\" width=\"320\"></p>\r\n"
     "<p><img src=\"spring_0002.jpg\" width=\"320\"></p>\r\n"
     "<p><img src=\"spring_0003.jpg\" width=\"320\"></p>\r\n",
     "spring_%04d.jpg"},
    {"image marker names the pictures",
     "<VEXTRONA_PICTURE>\n"
     "<td><img src=\"<VEXTRONA_IMAGE>%s-%02d.jpg</VEXTRONA_IMAGE>\"></td>\n"
     "</VEXTRONA_PICTURE>\n",
     "spring.htm", 2,
     "<td><img src=\"spring-01.jpg\"></td>\r\n<td><img src=\"spring-02.jpg\"></td>\r\n",
     "spring-%02d.jpg"},
    {"image marker pattern without %s stays as written",
     "<VEXTRONA_PICTURE>\n<p><VEXTRONA_IMAGE>photo%d.jpg</x></p>\n</VEXTRONA_PICTURE>\n", "a.htm",
     2, "<p>photo1.jpg</p>\r\n<p>photo2.jpg</p>\r\n", "photo%d.jpg"},
    {"no markers: copied with CR LF", "<html>\n<p>plain</p>\r\n</html>", "shop_spring.htm", 3,
     "<html>\r\n<p>plain</p>\r\n</html>", "shop_spring_%04d.jpg"},
    {"count 0 leaves the block out",
     "<p>top</p>\n<VEXTRONA_PICTURE>\n<img src=\"a.jpg\">\n</VEXTRONA_PICTURE>\n<p>end</p>\n",
     "a.htm", 0, "<p>top</p>\r\n<p>end</p>\r\n", "a_%04d.jpg"},
    {"negative count leaves the block out",
     "<VEXTRONA_PICTURE>\n<img src=\"a.jpg\">\n</VEXTRONA_PICTURE>\n", "a.htm", -4, "",
     "a_%04d.jpg"},
    {"second block after an image marker keeps its src values",
     "<VEXTRONA_PICTURE>\n<i><VEXTRONA_IMAGE>%s_%02d.jpg</VEXTRONA_IMAGE></i>\n"
     "</VEXTRONA_PICTURE>\n<VEXTRONA_PICTURE>\n<img src=\"keep.jpg\">\n</VEXTRONA_PICTURE>\n",
     "p.htm", 2,
     "<i>p_01.jpg</i>\r\n<i>p_02.jpg</i>\r\n<img src=\"keep.jpg\">\r\n<img src=\"keep.jpg\">\r\n",
     "p_%02d.jpg"},
    {"name prefix cut to 15 bytes", "<VEXTRONA_PICTURE>\n<img src='x.jpg'>\n</VEXTRONA_PICTURE>\n",
     "springcollection2012.htm", 1, "<img src='springcollectio_0001.jpg'>\r\n",
     "springcollectio_%04d.jpg"},
    {"prefix never cut inside a character",
     "<VEXTRONA_PICTURE>\n<img src='x.jpg'>\n</VEXTRONA_PICTURE>\n", "a春のセール企画.htm", 1,
     "<img src='a春のセー_0001.jpg'>\r\n", "a春のセー_%04d.jpg"},
    {"percent sign in the page name stands for itself",
     "<VEXTRONA_PICTURE>\n<img src='x.jpg'>\n</VEXTRONA_PICTURE>\n", "50%off.htm", 1,
     "<img src='50%off_0001.jpg'>\r\n", "50%%off_%04d.jpg"},
    {"text around the start marker is dropped",
     "<p>before<VEXTRONA_PICTURE>after</p>\n<b src=\"x\">\n</VEXTRONA_PICTURE>\n", "a.htm", 1,
     "<b src=\"a_0001.jpg\">\r\n", "a_%04d.jpg"},
    {"image marker at the start of a block line is not one",
     "<VEXTRONA_PICTURE>\n<VEXTRONA_IMAGE>x</VEXTRONA_IMAGE><img src=\"s.jpg\">\n"
     "</VEXTRONA_PICTURE>\n",
     "a.htm", 1, "<VEXTRONA_IMAGE>x</VEXTRONA_IMAGE><img src=\"a_0001.jpg\">\r\n", "a_%04d.jpg"},
    {"src with fewer than three characters after it is not found",
     "<VEXTRONA_PICTURE>\n<img src=\"\n</VEXTRONA_PICTURE>\n", "a.htm", 2,
     "<img src=\"\r\n<img src=\"\r\n", "a_%04d.jpg"},
    {"end of the template inside a block writes it once, unformatted",
     "<VEXTRONA_PICTURE>\n<img src=\"x.jpg\" alt=\"100%\">\n", "a.htm", 3,
     "<img src=\"x.jpg\" alt=\"100%\">\r\n", "a_%04d.jpg"},
    {"a date marker on the end marker's line is written",
     "<VEXTRONA_PICTURE>\n<img src=\"x.jpg\">\n</VEXTRONA_PICTURE><p><VEXTRONA_DATE>%d</d></p>\n",
     "a.htm", 1, "<img src=\"a_0001.jpg\">\r\n<p>2012</p>\r\n", "a_%04d.jpg"},
    {"a pattern over 31 bytes keeps the one in force",
     "<VEXTRONA_PICTURE>\n<i><VEXTRONA_IMAGE>averyveryverylongpicturename_%04d.jpg</x></i>\n"
     "</VEXTRONA_PICTURE>\n",
     "a.htm", 1, "<i>a_0001.jpg</i>\r\n", "a_%04d.jpg"},
    {"image marker without its closing tag is not one",
     "<VEXTRONA_PICTURE>\n<img src=\"x.jpg\"> <VEXTRONA_IMAGE>%s_%d.jpg\n</VEXTRONA_PICTURE>\n",
     "a.htm", 1, "<img src=\"a_0001.jpg\"> <VEXTRONA_IMAGE>%s_%d.jpg\r\n", "a_%04d.jpg"},
    {"image element without '>' runs to the line end",
     "<VEXTRONA_PICTURE>\n<i><VEXTRONA_IMAGE>%s_%d.jpg</i\n</VEXTRONA_PICTURE>\n", "a.htm", 1,
     "<i>a_1.jpg\r\n", "a_%d.jpg"},
    {"hostile block formats stay literal or bounded",
     "<VEXTRONA_PICTURE>\n<p>%n %s%s%s%s %99999d 50%</p> <img src=\"x\">\n</VEXTRONA_PICTURE>\n",
     "a.htm", 1, "<p>%n a_0001.jpg%s%s%s %99999d 50%</p> <img src=\"%s\">\r\n", "a_%04d.jpg"},
    {"hostile image pattern gives literal names",
     "<VEXTRONA_PICTURE>\n<i><VEXTRONA_IMAGE>%n%s%99999d%</x></i>\n</VEXTRONA_PICTURE>\n", "a.htm",
     2, "<i>%n%s%99999d%</i>\r\n<i>%n%s%99999d%</i>\r\n", "%n%s%99999d%"},
};

class TemplateCases : public TemplateWriterTest,
                      public ::testing::WithParamInterface<TemplateCase> {};

TEST_P(TemplateCases, PageAndPattern) {
    const TemplateCase& c = GetParam();
    // Set before the page is written; the case with a date marker on the end marker's line takes
    // its 2012 from here.
    clock.now = k15March2012;
    EXPECT_EQ(WritePage(c.templateText, c.page, c.count), c.expected);
    // The pattern is handed out even when the template has no block: shop_spring.htm gives
    // shop_spring_%04d.jpg.
    EXPECT_EQ(pattern, c.pattern);
    EXPECT_TRUE(prompter.shown.empty());
}

// Test names from the case names: letters and digits kept, anything else as '_'.
std::string CaseName(const ::testing::TestParamInfo<TemplateCase>& param) {
    std::string name;
    for (const char c : std::string(param.param.name)) {
        // The cast matters because isalnum is undefined for a negative char. "count 0 leaves the
        // block out" becomes count_0_leaves_the_block_out. Two case names must not end up the
        // same, as gtest rejects duplicate test names.
        name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
    }
    return name;
}

INSTANTIATE_TEST_SUITE_P(Templates, TemplateCases, ::testing::ValuesIn(kCases), CaseName);

struct DateCase {
    std::time_t now;
    const char* line;
    const char* expected;
};

TEST_F(TemplateWriterTest, DateMarkerWritesTheLocalDate) {
    // Year, month and day fill the number conversions in turn. %99999d stays as text yet uses up
    // the year, so the next two %d give 1 and 5 and the rest stay: %n%s%99999d15%d%d%. Text
    // between the closing tag and the next '<' is dropped, and the line end with it when no '<'
    // follows, which is why 2013/01/05 has no CR LF. A closing tag of another name, such as x or
    // p, ends the marker too.
    const DateCase cases[] = {
        {k15March2012, "<p>Made on <VEXTRONA_DATE>%d年%d月%d日</VEXTRONA_DATE></p>\n",
         "<p>Made on 2012年3月15日</p>\r\n"},
        {k5January2013, "<VEXTRONA_DATE>%04d/%02d/%02d</VEXTRONA_DATE>\n", "2013/01/05"},
        // Nothing after the closing tag's next '<' is dropped; further markers stay as text.
        {k5January2013, "a<VEXTRONA_DATE>%d</VEXTRONA_DATE>gone<b><VEXTRONA_DATE>%d</x>\n",
         "a2013<b><VEXTRONA_DATE>%d</x>\r\n"},
        {k5January2013, "<VEXTRONA_DATE>%n%s%99999d%d%d%d%d%</x>\n", "%n%s%99999d15%d%d%"},
        {k5January2013, "<p><VEXTRONA_DATE>%d</p>\n", "<p>2013"},
        // Without its closing tag the marker is plain text.
        {k5January2013, "<p><VEXTRONA_DATE>%d\n", "<p><VEXTRONA_DATE>%d\r\n"},
    };
    for (const DateCase& c : cases) {
        clock.now = c.now;
        EXPECT_EQ(WritePage(c.line, "a.htm", 1), c.expected) << c.line;
    }
}

TEST_F(TemplateWriterTest, FileMarkerCopiesTheFileBesideThePage) {
    templates.Write("style.css", "body{}");
    const std::string line =
        "<link rel=\"stylesheet\" href=\"<VEXTRONA_FILE>style.css</VEXTRONA_FILE>\">\n";
    EXPECT_EQ(WritePage(line, "spring.htm", 1), "<link rel=\"stylesheet\" href=\"style.css\">\r\n");
    EXPECT_EQ(site.Read("style.css"), "body{}");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TemplateWriterTest, FileMarkerKeepsAFileThatIsAlreadyThere) {
    templates.Write("style.css", "body{}");
    site.Write("style.css", "mine");
    // A closing tag named x ends the file marker as well. The name is still written to the page
    // although the existing file is kept, and keeping it is no error, so no message appears.
    EXPECT_EQ(WritePage("<VEXTRONA_FILE>style.css</x>\n", "a.htm", 1), "style.css\r\n");
    EXPECT_EQ(site.Read("style.css"), "mine");
    EXPECT_TRUE(prompter.shown.empty());
}

TEST_F(TemplateWriterTest, FileMarkerThatCannotCopyReportsAndStillWritesTheName) {
    // A plain file name in the template's folder is what can be copied. x.css does exist there, so
    // these cases would show a copy made from the last part of a path such as sub/x.css or
    // ../x.css. The name goes into the page unchanged in spite of the failure.
    const std::vector<std::string> names = {"missing.css", "sub/x.css", "../x.css", "..",
                                            "c:x.css",     "a\\b.css",  ""};
    templates.Write("x.css", "x");
    for (const std::string& name : names) {
        // The fixture's prompter lives through the whole loop; without the clearing, the check for
        // exactly one message 163 would fail at the second name.
        prompter.shown.clear();
        EXPECT_EQ(WritePage("<a href=\"<VEXTRONA_FILE>" + name + "</x>\">\n", "a.htm", 1),
                  "<a href=\"" + name + "\">\r\n");
        ASSERT_EQ(prompter.Ids(), std::vector<int>{163}) << name;
        EXPECT_EQ(prompter.shown[0].text, "ファイル[" + name + "]のコピーに失敗しました");
    }
    EXPECT_FALSE(std::filesystem::exists(site.File("x.css")));
    EXPECT_FALSE(
        std::filesystem::exists(std::filesystem::path(site.Path()).parent_path() / "x.css"));
}

TEST_F(TemplateWriterTest, FileMarkerLimits) {
    templates.Write("s.css", "s");
    // Without a closing tag the rest of the line is written from the name on.
    EXPECT_EQ(WritePage("a<VEXTRONA_FILE>s.css\n", "a.htm", 1), "as.css\r\n");
    // Must be checked before the next page is written, because that one does copy s.css: there a
    // closing tag has begun, even though its '>' is missing.
    EXPECT_FALSE(std::filesystem::exists(site.File("s.css")));
    // A closing tag without '>' ends the line.
    EXPECT_EQ(WritePage("a<VEXTRONA_FILE>s.css</x\n", "a.htm", 1), "as.css\r\n");
    EXPECT_EQ(site.Read("s.css"), "s");
}

TEST_F(TemplateWriterTest, LongBlocksAreRepeatedWhole) {
    // Two rounds make a page of over 3000 characters. The whole block is repeated, not line after
    // line, and the number goes up by one per round: the long line, 0001, the long line, 0002.
    const std::string line(1500, 'x');
    EXPECT_EQ(
        WritePage("<VEXTRONA_PICTURE>\n" + line + "\n<img src=\"a.jpg\">\n</VEXTRONA_PICTURE>\n",
                  "a.htm", 2),
        line + "\r\n<img src=\"a_0001.jpg\">\r\n" + line + "\r\n<img src=\"a_0002.jpg\">\r\n");
}

TEST_F(TemplateWriterTest, RefusalsWriteNothing) {
    ws.newPage.TemplatePath = templates.File("missing.htm");
    EXPECT_FALSE(ws.WriteTemplatePage(site.File("a.htm"), pattern, 1));
    EXPECT_FALSE(std::filesystem::exists(site.File("a.htm")));

    // The template itself as the new page would be emptied while it is read.
    const std::string text = "<VEXTRONA_PICTURE>\n<img src=\"a.jpg\">\n</VEXTRONA_PICTURE>\n";
    ws.newPage.TemplatePath = templates.Write("t.htm", text);
    EXPECT_FALSE(ws.WriteTemplatePage(ws.newPage.TemplatePath, pattern, 3));
    // The same file under another spelling, which a comparison of the two path strings would miss.
    EXPECT_FALSE(ws.WriteTemplatePage(templates.Path() + "/./t.htm", pattern, 3));
    EXPECT_EQ(templates.Read("t.htm"), text);

    // TemplatePath still names the readable t.htm, so the missing folder is what causes this
    // refusal.
    EXPECT_FALSE(ws.WriteTemplatePage(site.File("no/such/folder/a.htm"), pattern, 1));
    EXPECT_TRUE(prompter.shown.empty());
}

}  // namespace
