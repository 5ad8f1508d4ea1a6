/*
 * Compares FormatText with the results printf gives for text and integer conversions, and checks
 * that everything else comes out as written.
 */
#include "base/text_format.h"

#include <gtest/gtest.h>

namespace {

TEST(TextFormatTest, ConversionsAsPrintfMakesThem) {
    EXPECT_EQ(FormatText("%s_%04d%s", {"shop", 7LL, ".jpg"}), "shop_0007.jpg");
    EXPECT_EQ(FormatText("[%5d|%-5d|%+d|% d]", {7LL, 7LL, 7LL, 7LL}), "[    7|7    |+7| 7]");
    EXPECT_EQ(FormatText("%x %X %#x %o %#o", {255LL, 255LL, 255LL, 255LL, 255LL}),
              "ff FF 0xff 377 0377");
    // Precision counts digits without the sign: -42 with %.3d gives -042, while the width in %05d
    // includes the sign and gives -0042.
    EXPECT_EQ(FormatText("%05d %.3d %8.3d %i", {-42LL, -42LL, -42LL, 0LL}),
              "-0042 -042     -042 0");
    EXPECT_EQ(FormatText("%-6s|%.2s|%6s", {"ab", "abc", "ab"}), "ab    |ab|    ab");
    EXPECT_EQ(FormatText("100%% %u", {-1LL}), "100% 4294967295");
}

TEST(TextFormatTest, AnythingElseIsLiteralText) {
    // Conversions that would read memory printf was not given, or other kinds of argument.
    EXPECT_EQ(FormatText("%n%p%f%c%*d%ls", {1LL, 2LL}), "%n%p%f%c%*d%ls");
    EXPECT_EQ(FormatText("%s %s %d", {"one"}), "one %s %d");
    // A conversion of the wrong kind stays literal but still uses up its argument, so the last %s
    // gets "end".
    EXPECT_EQ(FormatText("%d %s|%s", {"text", 3LL, "end"}), "%d %s|end");
    EXPECT_EQ(FormatText("%99999d|%.99999d", {1LL, 1LL}), "%99999d|%.99999d");
    EXPECT_EQ(FormatText("trailing %", {}), "trailing %");
}

}  // namespace
