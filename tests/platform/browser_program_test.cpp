/*
 * Checks how a browser is chosen and which argument vector it is started with. A desktop entry's
 * text is split by DesktopEntryCommand into a BrowserCommand, FindBrowserCommand settles on a
 * program, and BrowserArguments puts the document and the flags of the browser's family into that
 * command. The tests of the search fill temporary folders with small scripts and point PATH and
 * the XDG data folders at them, so that the outcome does not depend on the browsers installed on
 * the machine.
 */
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
    // The order is part of the expectation: program, profile flags, --no-sandbox for root, and the
    // document last. Chromium refuses to start as root while its sandbox is on, hence the extra
    // flag.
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
    // Root matters to Chromium's family alone: the Firefox case passes true and expects no further
    // flag. A program of no known family gets the bare document, without a profile.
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
        EXPECT_EQ(BrowserArguments({c.program, {}, {}}, "/t/Vextrona.htm", "/t/p", c.root),
                  c.expected)
            << c.program;
    }
}

TEST(BrowserArgumentsTest, DocumentGoesWhereTheCommandPutsItAndNoProfileWithoutAFolder) {
    // The first list holds the arguments before the document, the second those after it.
    const BrowserCommand chromium{"/usr/bin/chromium", {"--new-window"}, {"--last"}};
    const Arguments withProfile = BrowserArguments(chromium, "/t/a.htm", "/t/p", false);
    // One program, --new-window, six profile flags, the document and --last make 10. The flags
    // therefore fill indexes 2 to 7 and the document stands at 8. A wrong size ends the test here,
    // before the indexes below could run past the end.
    ASSERT_EQ(withProfile.size(), 10u);
    EXPECT_EQ(withProfile[1], "--new-window");
    EXPECT_EQ(withProfile[2], "--user-data-dir=/t/p");
    EXPECT_EQ(withProfile[8], "/t/a.htm");
    EXPECT_EQ(withProfile[9], "--last");
    // Without a profile folder the family's flags are left out altogether; even root, passed as
    // true here, adds no --no-sandbox.
    EXPECT_EQ(BrowserArguments(chromium, "/t/a.htm", "", true),
              (Arguments{"/usr/bin/chromium", "--new-window", "/t/a.htm", "--last"}));
}

// A place goes to the browser as far as its family takes one from the command line.
TEST(BrowserArgumentsTest, PlaceOfTheWindowByFamily) {
    const BrowserPlace place{996, 250, 924, 830};
    struct Case {
        std::string program;
        Arguments placeArguments;
    };
    // Chromium takes position and size, Firefox the size alone, so 996 and 250 are lost there. An
    // unknown program is told nothing.
    for (const Case& c : {
             Case{"/usr/bin/chromium", {"--window-position=996,250", "--window-size=924,830"}},
             Case{"/usr/bin/firefox-esr", {"-width", "924", "-height", "830"}},
             Case{"/opt/viewer", {}},
         }) {
        Arguments expected =
            BrowserArguments(BrowserCommand{c.program, {}, {}}, "/t/Vextrona.htm", "/t/p", false);
        // The command has no arguments after the document, so end() - 1 is the document itself,
        // and the place is expected directly before it, behind the profile flags.
        expected.insert(expected.end() - 1, c.placeArguments.begin(), c.placeArguments.end());
        EXPECT_EQ(BrowserArguments(BrowserCommand{c.program, {}, {}}, "/t/Vextrona.htm", "/t/p",
                                   false, place),
                  expected)
            << c.program;
    }
}

TEST(BrowserArgumentsTest, LinkIsKnownByItsTarget) {
    const TempFolder folder;
    const std::string target = WriteScript(folder, "firefox", "");
    // The link's own name gives no hint of a family, so the answer has to come from following it
    // to the file called firefox.
    const std::string link = folder.File("x-www-browser");
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    EXPECT_EQ(FamilyOf(link), BrowserFamily::Firefox);
}

TEST(DesktopEntryCommandTest, ExecLineByTheDesktopEntryRules) {
    struct Case {
        std::string entry;
        BrowserCommand command;
    };
    // A field code such as %u marks where the document goes: words before it land in the first
    // list, words after it in the second, as with flatpak's @@u and @@. Without a code, as in
    // "right --new", the document follows all the arguments. Keys outside the [Desktop Entry]
    // group, TryExec and the translated Exec[de] must not be taken for Exec. An entry without Exec
    // gives an empty command.
    for (const Case& c : {
             // Two layers of escapes are undone in turn. In the case with $ and ` the entry holds
             // four backslashes in a row: the string escapes leave two, and the quoting rules
             // leave one.
             Case{"[Desktop Entry]\nName=C\nExec=chromium %U\n", {"chromium", {}, {}}},
             Case{"[Desktop Entry]\r\nExec = /usr/bin/firefox-esr %u\r\n",
                  {"/usr/bin/firefox-esr", {}, {}}},
             Case{"[Desktop Entry]\nExec=\"/opt/My \\\"B\\\"/run\" %u\n",
                  {"/opt/My \"B\"/run", {}, {}}},
             Case{"[Desktop Action new]\nExec=wrong\n[Desktop Entry]\nTryExec=no\nExec[de]=no\n"
                  "Exec=right --new\n",
                  {"right", {"--new"}, {}}},
             Case{"[Desktop Entry]\nExec=flatpak run org.mozilla.firefox %u\n",
                  {"flatpak", {"run", "org.mozilla.firefox"}, {}}},
             Case{"[Desktop Entry]\nExec=/usr/bin/flatpak run --branch=stable --arch=x86_64 "
                  "--command=firefox --file-forwarding org.mozilla.firefox @@u %u @@\n",
                  {"/usr/bin/flatpak",
                   {"run", "--branch=stable", "--arch=x86_64", "--command=firefox",
                    "--file-forwarding", "org.mozilla.firefox", "@@u"},
                   {"@@"}}},
             Case{"[Desktop Entry]\nExec=env MOZ_ENABLE_WAYLAND=1 firefox --new-window %u --x\n",
                  {"env", {"MOZ_ENABLE_WAYLAND=1", "firefox", "--new-window"}, {"--x"}}},
             // Codes that name no document are dropped; %% is a percent sign.
             Case{"[Desktop Entry]\nExec=browser %i %c %k --title=100%% --a%d %F\n",
                  {"browser", {"--title=100%", "--a"}, {}}},
             // Quoted words keep their blanks and codes; a backslash makes " ` $ \ plain.
             Case{"[Desktop Entry]\nExec=\"/opt/with space/b\" --x=\"a b\" \"%u\" %f\n",
                  {"/opt/with space/b", {"--x=a b", "%u"}, {}}},
             Case{"[Desktop Entry]\nExec=\"/opt/a\\\\\\\\b\\$c\\`d\" %u\n",
                  {"/opt/a\\b$c`d", {}, {}}},
             // The string escapes come first: \t and \s separate words.
             Case{"[Desktop Entry]\nExec=browser\\s--flag\\t%u\n", {"browser", {"--flag"}, {}}},
             Case{"[Desktop Entry]\nName=NoExec\n", {}},
             Case{"", {}},
         }) {
        EXPECT_EQ(DesktopEntryCommand(c.entry), c.command) << c.entry;
    }
}

// The folders are declared before the variables because the variables take their paths, and
// because destruction in reverse order restores the environment before the folders go. PATH holds
// nothing but bin, which is why the scripts set a PATH of their own.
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
    // A known browser is within reach, so falling back to it when the configured program is
    // missing would show up as a wrong result.
    WriteScript(bin, "chromium", "");
    // Written without WriteScript, which would make it executable: a file that exists but cannot
    // be run must be turned down.
    bin.Write("plain", "");
    struct Case {
        std::string configured;
        std::string found;
    };
    // A bare name is looked up on PATH and comes back as a full path.
    for (const Case& c : {Case{mine, mine}, Case{"mine", mine}, Case{"missing", ""},
                          Case{bin.File("missing"), ""}, Case{bin.File("plain"), ""}}) {
        EXPECT_EQ(FindBrowserCommand(c.configured), (BrowserCommand{c.found, {}, {}}))
            << c.configured;
    }
}

TEST_F(FindBrowserProgramTest, DesktopDefaultBeforeTheKnownBrowsers) {
    const std::string desktopBrowser = WriteScript(bin, "desk browser", "");
    WriteScript(bin, "chromium", "");
    // Answers just this one query; with other arguments the script prints nothing and fails.
    WriteScript(bin, "xdg-mime", "[ \"$*\" = 'query default text/html' ] && echo desk.desktop\n");
    share.Write("applications/desk.desktop",
                "[Desktop Entry]\nType=Application\nExec=\"" + desktopBrowser + "\" %u\n");
    EXPECT_EQ(FindBrowserCommand(""), (BrowserCommand{desktopBrowser, {}, {}}));
}

TEST_F(FindBrowserProgramTest, DesktopDefaultRunByItsWholeCommandLine) {
    const std::string flatpak = WriteScript(bin, "flatpak", "");
    WriteScript(bin, "xdg-mime", "echo org.mozilla.firefox.desktop\n");
    share.Write("applications/org.mozilla.firefox.desktop",
                "[Desktop Entry]\nType=Application\nExec=flatpak run org.mozilla.firefox %u\n");
    // The bare word flatpak is resolved through PATH, while its arguments are kept as they stand.
    EXPECT_EQ(FindBrowserCommand(""),
              (BrowserCommand{flatpak, {"run", "org.mozilla.firefox"}, {}}));
}

TEST_F(FindBrowserProgramTest, ThisProgramsOwnDesktopEntryIsNotTheBrowser) {
    const std::string chromium = WriteScript(bin, "chromium", "");
    // The program exists on PATH, so copy.desktop cannot be passed over merely because its command
    // is missing.
    WriteScript(bin, "vextrona", "");
    const std::string viewer = WriteScript(bin, "viewer", "");
    // These two entries run the viewer, which exists, so they have to be recognised by their file
    // names. copy.desktop has another name and has to be recognised by the program it runs. In all
    // three cases the search goes on to chromium.
    for (const char* own : {"org.vextrona.Vextrona.desktop", "vextrona.desktop"}) {
        share.Write(std::string("applications/") + own, "[Desktop Entry]\nType=Application\nExec=" +
                                                            viewer + " %f\nMimeType=text/html;\n");
    }
    share.Write("applications/copy.desktop",
                "[Desktop Entry]\nType=Application\nExec=vextrona %f\nMimeType=text/html;\n");
    for (const char* entry :
         {"org.vextrona.Vextrona.desktop", "vextrona.desktop", "copy.desktop"}) {
        WriteScript(bin, "xdg-mime", std::string("echo ") + entry + "\n");
        EXPECT_EQ(FindBrowserCommand(""), (BrowserCommand{chromium, {}, {}})) << entry;
    }
}

TEST_F(FindBrowserProgramTest, KnownBrowsersInOrderWhenThereIsNoDesktopDefault) {
    // Success without output means that the desktop has no default.
    WriteScript(bin, "xdg-mime", "exit 0\n");
    EXPECT_EQ(FindBrowserCommand("").program, "");
    // The browsers are added from the least to the most preferred, so each new one has to displace
    // the one found before it: google-chrome, then firefox, then chromium.
    const std::string chrome = WriteScript(bin, "google-chrome", "");
    EXPECT_EQ(FindBrowserCommand("").program, chrome);
    const std::string firefox = WriteScript(bin, "firefox", "");
    EXPECT_EQ(FindBrowserCommand("").program, firefox);
    const std::string chromium = WriteScript(bin, "chromium", "");
    EXPECT_EQ(FindBrowserCommand("").program, chromium);
}

}  // namespace
