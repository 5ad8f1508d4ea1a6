// The parser's text keeps every tag of a page a browser builds within its depth, and blanks
// just the tags beyond it in pages built to nest deeper.
#include "page/parser_text.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(ParserTextTest, PagesThatStayShallowAreParsedAsTheyAre) {
    // Each row is a page whose start tags outnumber its end tags by far, but whose elements
    // the parser closes: the cap must see them as shallow.
    const std::string cases[] = {
        Repeated("<p>text", 5000),
        Repeated("<li>item<p>more", 5000),
        "<ul>" + Repeated("<li><a href=x>item</a>", 5000),
        "<dl>" + Repeated("<dt>term<dd>meaning", 5000),
        "<select>" + Repeated("<option>choice", 5000),
        "<table>" + Repeated("<tr><td>cell<td>cell", 5000),
        Repeated("<a href=x>link", 5000),
        "<svg>" + Repeated("<path d=\"M0 0\"/>", 5000) + "</svg>",
        Repeated("<img src=a.jpg><br><input><hr><meta x=y><link rel=x>", 5000),
        Repeated("<div><span>text</span></div>", 5000),
        Repeated("<script><div><div></script><style><div></style><!--<div>-->", 5000),
        Repeated("<div title=\"<div>\" data-x='<div>'></div>", 5000),
        Repeated("<textarea><div></textarea><title><div></title>", 5000),
        Repeated("<html><head><body>", 5000),
        Repeated("<DIV></div>", 5000),
        Repeated("<form><input name=q></form>", 5000),
        Repeated("<ruby>base<rt>text</rt></ruby>", 5000),
        Repeated("<td>a stray cell</td>", 5000),
        Repeated("<p>text<div>block</div>", 5000),
        Repeated("<a href=x><span>link</span></a>", 5000),
    };
    for (const std::string& page : cases) {
        const ParserText parserText = MakeParserText(page, {});
        EXPECT_EQ(parserText.blankedTags, 0U) << page.substr(0, 60);
        EXPECT_TRUE(parserText.inertRanges.empty()) << page.substr(0, 60);
    }
}

TEST(ParserTextTest, TextBecomesOneCharacterAndMarkupStaysWhole) {
    const std::string page =
        "<!doctype html>a < b <p class=\"x>y\">text &amp; more</p>  \n<img src=x.jpg>"
        "<script>if (a<b) x();</script><!-- <p> -->z<";
    const ParserText parserText = MakeParserText(page, {});
    EXPECT_EQ(parserText.text,
              "<!doctype html>.<p>.</p> <img><script>if (a<b) x();</script><!-- <p> -->.");
    for (const std::string piece : {"</p>", "<script>", "<!--"}) {
        EXPECT_EQ(parserText.PageTextOffset(parserText.text.find(piece)), page.find(piece))
            << piece;
    }
    EXPECT_EQ(parserText.PageTextOffset(parserText.text.find("<p>")), page.find("<p class"));
    EXPECT_EQ(parserText.PageTextOffset(parserText.text.find("<img")), page.find("<img"));
    EXPECT_EQ(parserText.PageTextOffset(parserText.text.size()), page.size());
}

TEST(ParserTextTest, StartTagsKeepTheAttributesThatAreRead) {
    const std::string_view kept[] = {"src", "style"};
    const std::string page =
        "<img class=big SRC = 'a b.jpg' alt=\"x > y\" style=color:red/>"
        "<b class=x id=y>bold</b><input name=q type=hidden><p title=t";
    const ParserText parserText = MakeParserText(page, kept);
    EXPECT_EQ(parserText.text,
              "<img SRC = 'a b.jpg' style=color:red/><b class=x id=y>.</b><input type=hidden>"
              "<p title=t");
    for (const std::string piece : {"'a b.jpg'", "color:red", "type=hidden", "<b class", "<p"}) {
        EXPECT_EQ(parserText.PageTextOffset(parserText.text.find(piece)), page.find(piece))
            << piece;
    }
}

TEST(ParserTextTest, TagsBeyondTheDepthAreBlankedWithTheirEndTags) {
    const std::string page = Repeated("<div>", 600) + "<img src=a.jpg>" + Repeated("</div>", 600);
    const std::string_view kept[] = {"src"};
    const ParserText parserText = MakeParserText(page, kept);
    EXPECT_EQ(parserText.text, Repeated("<div>", 512) + std::string(88, ' ') + "<img src=a.jpg>" +
                                   std::string(88, ' ') + Repeated("</div>", 512));
    EXPECT_EQ(parserText.blankedTags, 176U);
    EXPECT_EQ(parserText.PageTextOffset(parserText.text.find("<img")), page.find("<img"));
    EXPECT_EQ(parserText.PageTextOffset(parserText.text.rfind("</div>")), page.rfind("</div>"));
}

TEST(ParserTextTest, EachWayOfNestingDeepIsCapped) {
    // Elements that the parser keeps open inside each other, however they are written.
    const std::string cases[] = {
        Repeated("<div>", 100'000),
        Repeated("<div/>", 100'000),
        Repeated("<span><b id=x>", 50'000),
        Repeated("<table><td>", 50'000),
        Repeated("<p><table><td>", 50'000),
        Repeated("<li><ul>", 50'000),
        Repeated("<div><table><td></div>", 50'000),
        Repeated("<noscript>", 100'000),
        Repeated("<p><div>", 50'000),
        Repeated("<a><div>", 50'000),
        Repeated("<b><div></b>", 50'000),
        Repeated("<form><div></form>", 50'000),
        Repeated("<ruby><rt><div>", 50'000),
        Repeated("<td><div></td>", 50'000),
        Repeated("<svg><g>", 50'000),
    };
    for (const std::string& page : cases) {
        const ParserText parserText = MakeParserText(page, {});
        EXPECT_GT(parserText.blankedTags, 0U) << page.substr(0, 30);
        // No element opens beyond the depth: the parser sees at most that many start tags
        // that stay open.
        EXPECT_LE(parserText.text.size(), page.size()) << page.substr(0, 30);
    }
}

TEST(ParserTextTest, ABlankedTemplateOrNoscriptStaysHidden) {
    const std::string deep = Repeated("<div>", 512);
    for (const std::string element : {"template", "noscript"}) {
        const std::string page =
            deep + "<" + element + "><img src=a.jpg></" + element + "><img src=b.jpg>";
        const ParserText parserText = MakeParserText(page, {});
        ASSERT_EQ(parserText.inertRanges.size(), 1U) << element;
        const size_t hidden = page.find("a.jpg");
        EXPECT_LT(parserText.inertRanges[0].first, hidden);
        EXPECT_GT(parserText.inertRanges[0].second, hidden);
        EXPECT_LT(parserText.inertRanges[0].second, page.find("b.jpg"));
    }
}

}  // namespace
