#include "platform/browser_program.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "platform/fake_programs.h"
#include "platform/scoped_environment.h"
#include "support/temp_folder.h"

namespace {

using Arguments = std::vector<std::string>;

TEST(BrowserArgumentsTest, PrivateProfileFlagsByFamily) {
    const Arguments chromiumFlags{"--user-data-dir=/t/p",       "--no-first-run",
                                  "--no-default-browser-check", "--disable-background-networking",
                                  "--disable-component-update", "--disable-sync"};
    auto chromium = [&](const std::string& program, bool root) {
        Arguments expected{program};
        expected.insert(expected.end(), chromiumFlags.begin(), chromiumFlags.end());
        if (root) expected.emplace_back("--no-sandbox");
        expected.emplace_back("/t/Vextrona.htm");
        return expected;
    };
    struct Case {
        std::string program;
        bool root;
        Arguments expected;
    };
    for (const Case& c : {
             Case{"/usr/bin/chromium", false, chromium("/usr/bin/chromium", false)},
             Case{"/usr/bin/chromium", true, chromium("/usr/bin/chromium", true)},
             Case{"/opt/google-chrome-stable", false, chromium("/opt/google-chrome-stable", false)},
             Case{"/usr/bin/firefox-esr",
                  true,
                  {"/usr/bin/firefox-esr", "-profile", "/t/p", "-no-remote", "-new-instance",
                   "/t/Vextrona.htm"}},
             Case{"/opt/viewer", false, {"/opt/viewer", "/t/Vextrona.htm"}},
         }) {
        EXPECT_EQ(BrowserArguments(c.program, "/t/Vextrona.htm", "/t/p", c.root), c.expected)
            << c.program;
    }
}

// A place goes to the browser as far as its family takes one from the command line.
TEST(BrowserArgumentsTest, PlaceOfTheWindowByFamily) {
    const BrowserPlace place{996, 250, 924, 830};
    struct Case {
        std::string program;
        Arguments placeArguments;
    };
    for (const Case& c : {
             Case{"/usr/bin/chromium", {"--window-position=996,250", "--window-size=924,830"}},
             Case{"/usr/bin/firefox-esr", {"-width", "924", "-height", "830"}},
             Case{"/opt/viewer", {}},
         }) {
        Arguments expected = BrowserArguments(c.program, "/t/Vextrona.htm", "/t/p", false);
        expected.insert(expected.end() - 1, c.placeArguments.begin(), c.placeArguments.end());
        EXPECT_EQ(BrowserArguments(c.program, "/t/Vextrona.htm", "/t/p", false, place), expected)
            << c.program;
    }
}

TEST(BrowserArgumentsTest, LinkIsKnownByItsTarget) {
    const TempFolder folder;
    const std::string target = WriteScript(folder, "firefox", "");
    const std::string link = folder.File("x-www-browser");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(FamilyOf(link), BrowserFamily::Firefox);
}

TEST(DesktopEntryProgramTest, FirstWordOfTheMainGroupsExecLine) {
    struct Case {
        std::string entry;
        std::string program;
    };
    for (const Case& c : {
             Case{"[Desktop Entry]\nName=C\nExec=chromium %U\n", "chromium"},
             Case{"[Desktop Entry]\r\nExec = /usr/bin/firefox-esr %u\r\n", "/usr/bin/firefox-esr"},
             Case{"[Desktop Entry]\nExec=\"/opt/My \\\"B\\\"/run\" %u\n", "/opt/My \"B\"/run"},
             Case{"[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nTryExec=no\nExec[de]=no\n"
                  "Exec=right --new\n",
                  "right"},
             Case{"[Desktop Entry]\nName=NoExec\n", ""},
             Case{"", ""},
         }) {
        EXPECT_EQ(DesktopEntryProgram(c.entry), c.program) << c.entry;
    }
}

class FindBrowserProgramTest : public ::testing::Test {
  protected:
    TempFolder bin;
    TempFolder share;
    ScopedEnvironment path{"PATH", bin.Path()};
    ScopedEnvironment dataHome{"XDG_DATA_HOME", share.Path()};
    ScopedEnvironment dataDirs{"XDG_DATA_DIRS", share.Path()};
};

TEST_F(FindBrowserProgramTest, ConfiguredProgramWinsAndMustExist) {
    const std::string mine = WriteScript(bin, "mine", "");
    WriteScript(bin, "chromium", "");
    bin.Write("plain", "");
    struct Case {
        std::string configured;
        std::string found;
    };
    for (const Case& c : {Case{mine, mine}, Case{"mine", mine}, Case{"missing", ""},
                          Case{bin.File("missing"), ""}, Case{bin.File("plain"), ""}}) {
        EXPECT_EQ(FindBrowserProgram(c.configured), c.found) << c.configured;
    }
}

TEST_F(FindBrowserProgramTest, DesktopDefaultBeforeTheKnownBrowsers) {
    const std::string desktopBrowser = WriteScript(bin, "desk browser", "");
    WriteScript(bin, "chromium", "");
    WriteScript(bin, "xdg-mime", "[ \"$*\" = 'query default text/html' ] && echo desk.desktop\n");
    share.Write("applications/desk.desktop",
                "[Desktop Entry]\nType=Application\nExec=\"" + desktopBrowser + "\" %u\n");
    EXPECT_EQ(FindBrowserProgram(""), desktopBrowser);
}

TEST_F(FindBrowserProgramTest, KnownBrowsersInOrderWhenThereIsNoDesktopDefault) {
    WriteScript(bin, "xdg-mime", "exit 0\n");
    EXPECT_EQ(FindBrowserProgram(""), "");
    const std::string chrome = WriteScript(bin, "google-chrome", "");
    EXPECT_EQ(FindBrowserProgram(""), chrome);
    const std::string firefox = WriteScript(bin, "firefox", "");
    EXPECT_EQ(FindBrowserProgram(""), firefox);
    const std::string chromium = WriteScript(bin, "chromium", "");
    EXPECT_EQ(FindBrowserProgram(""), chromium);
}

}  // namespace
