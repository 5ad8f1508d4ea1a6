// The nesting cap leaves every page a browser builds within its depth untouched, and blanks
// just the tags beyond it in pages built to nest deeper.
#include "page/nesting_cap.h"

#include <gtest/gtest.h>

#include <string>

namespace {

std::string Repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += piece;
    return text;
}

TEST(NestingCapTest, PagesThatStayShallowAreParsedAsTheyAre) {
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
    };
    for (const std::string& page : cases) {
        const CappedNesting capped = CapNesting(page);
        EXPECT_TRUE(capped.text.empty()) << page.substr(0, 60);
        EXPECT_TRUE(capped.inertRanges.empty()) << page.substr(0, 60);
    }
}

TEST(NestingCapTest, TagsBeyondTheDepthAreBlankedWithTheirEndTags) {
    const std::string page = Repeated("<div>", 600) + "<img src=a.jpg>" + Repeated("</div>", 600);
    const CappedNesting capped = CapNesting(page);
    ASSERT_EQ(capped.text.size(), page.size());
    // The first 512 open, the rest and their end tags are blank; the picture stays.
    EXPECT_EQ(capped.text.substr(0, 512 * 5), page.substr(0, 512 * 5));
    EXPECT_EQ(capped.text.substr(512 * 5, 88 * 5), std::string(88 * 5, ' '));
    const size_t picture = page.find("<img");
    EXPECT_EQ(capped.text.substr(picture, 15), "<img src=a.jpg>");
    EXPECT_EQ(capped.text.substr(picture + 15, 88 * 6), std::string(88 * 6, ' '));
    EXPECT_EQ(capped.text.substr(picture + 15 + 88 * 6), page.substr(picture + 15 + 88 * 6));
}

TEST(NestingCapTest, EachWayOfNestingDeepIsCapped) {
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
        Repeated("<svg><g>", 50'000),
    };
    for (const std::string& page : cases) {
        const CappedNesting capped = CapNesting(page);
        EXPECT_EQ(capped.text.size(), page.size()) << page.substr(0, 30);
    }
}

TEST(NestingCapTest, ABlankedTemplateOrNoscriptStaysHidden) {
    const std::string deep = Repeated("<div>", 512);
    for (const std::string element : {"template", "noscript"}) {
        const std::string page =
            deep + "<" + element + "><img src=a.jpg></" + element + "><img src=b.jpg>";
        const CappedNesting capped = CapNesting(page);
        ASSERT_EQ(capped.inertRanges.size(), 1U) << element;
        const size_t hidden = page.find("a.jpg");
        EXPECT_LT(capped.inertRanges[0].first, hidden);
        EXPECT_GT(capped.inertRanges[0].second, hidden);
        EXPECT_LT(capped.inertRanges[0].second, page.find("b.jpg"));
    }
}

}  // namespace
