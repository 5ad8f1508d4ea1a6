#include <gtest/gtest.h>
#include <windows.h>
// The shell's header builds on windows.h.
#include <shellapi.h>

#include <string>
#include <vector>

#include "base/wide_text_windows.h"
#include "platform/windows_shell.h"

namespace {

// The command line splits back into the same arguments by CommandLineToArgvW's rules, so a
// page's path or a browser setting never becomes another argument.
TEST(WindowsShellTest, EachArgumentIsQuotedWithItsQuotesAndBackslashesEscaped) {
    struct Case {
        std::vector<std::string> arguments;
        std::wstring line;
    };
    const Case cases[] = {
        {{"C:/Program Files/Browser/browser.exe", "C:/site/index.htm"},
         L"\"C:/Program Files/Browser/browser.exe\" \"C:/site/index.htm\""},
        {{"b.exe", ""}, L"\"b.exe\" \"\""},
        {{"b.exe", "say \"hi\""}, L"\"b.exe\" \"say \\\"hi\\\"\""},
        {{"b.exe", "C:\\folder\\"}, L"\"b.exe\" \"C:\\folder\\\\\""},
        {{"b.exe", "a\\\\\"b"}, L"\"b.exe\" \"a\\\\\\\\\\\"b\""},
        {{"b.exe", "--user-data-dir=C:\\写真\\profile"},
         L"\"b.exe\" \"--user-data-dir=C:\\\u5199\u771f\\profile\""},
        {{"b.exe", "a\" & calc \"b"}, L"\"b.exe\" \"a\\\" & calc \\\"b\""},
    };
    for (const Case& c : cases) {
        const std::wstring line = WindowsCommandLine(c.arguments);
        EXPECT_EQ(line, c.line) << c.arguments.back();
        int count = 0;
        LPWSTR* split = CommandLineToArgvW(line.c_str(), &count);
        ASSERT_NE(split, nullptr);
        std::vector<std::string> back;
        for (int i = 0; i < count; ++i) back.push_back(Utf8Text(split[i]));
        LocalFree(split);
        EXPECT_EQ(back, c.arguments);
    }
}

}  // namespace

namespace {

// The programs Windows names for .htm files: the Chromium and Firefox families get a profile
// of their own and follow the page.
TEST(WindowsShellTest, TheBrowsersOfWindowsAreKnownByTheirProgramFiles) {
    struct Case {
        const char* program;
        BrowserFamily family;
    };
    for (const Case& c : {
             Case{"C:/Program Files (x86)/Microsoft/Edge/Application/msedge.exe",
                  BrowserFamily::Chromium},
             Case{"C:/Program Files/Google/Chrome/Application/chrome.exe", BrowserFamily::Chromium},
             Case{"C:/Program Files/Mozilla Firefox/firefox.exe", BrowserFamily::Firefox},
             Case{"C:/Program Files/Internet Explorer/iexplore.exe", BrowserFamily::Other},
         }) {
        EXPECT_EQ(FamilyOf(c.program), c.family) << c.program;
        const WindowsShell shell;
        EXPECT_EQ(shell.FollowsPage(c.program), c.family != BrowserFamily::Other) << c.program;
    }
}

}  // namespace
