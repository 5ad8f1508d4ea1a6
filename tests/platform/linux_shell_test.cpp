/*
 * Runs shell scripts that pose as browsers through LinuxShell and checks which process was
 * started, with which arguments, and what becomes of it once the shell closes it or it ends by
 * itself. A script logs its argument vector to the folder named in FAKE_BROWSER_LOG; Started()
 * polls that folder and turns the logs into pids and arguments, which the tests compare and then
 * probe with signals. Wait for Started() before closing or killing a looping browser: its log
 * appears only after its SIGTERM trap is set, so an earlier signal would meet the default action
 * instead.
 */
#include "platform/linux_shell.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/fake_programs.h"
#include "platform/scoped_environment.h"
#include "support/fake_prompter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace fs = std::filesystem;

namespace {

using Arguments = std::vector<std::string>;

// A browser started by a test, as its argument log shows it.
struct StartedBrowser {
    // Taken from the log's file name, which is the script's own `$$`.
    pid_t pid = 0;
    Arguments arguments;
};

// Signal 0 checks for the process without disturbing it. A failure such as EPERM still means that
// it exists, so only ESRCH counts as gone. An exited child that nobody has waited for still exists
// here, so false also shows that it was reaped.
bool Exists(pid_t pid) {
    return kill(pid, 0) == 0 || errno != ESRCH;
}

class LinuxShellTest : public ::testing::Test {
  protected:
    // Runs before the members are destroyed, so a browser left behind by a failed assertion is
    // closed while its log folder is still there.
    ~LinuxShellTest() override { shell.CloseBrowser(); }

    // The browsers whose argument logs exist, waiting (generously) for `count` of them.
    std::vector<StartedBrowser> Started(size_t count) const {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        std::vector<StartedBrowser> started;
        while (true) {
            // Every round reads the folder afresh, so a browser seen in an earlier round is not
            // counted twice.
            started.clear();
            for (const fs::directory_entry& entry : fs::directory_iterator(log.Path())) {
                // Skips `.terminated` marks and `.tmp` logs, which may be half written; the
                // script's rename makes an `.argv` file appear complete.
                if (entry.path().extension() != ".argv") continue;
                StartedBrowser browser{std::stoi(entry.path().stem().string()), {}};
                const std::string text = log.Read(entry.path().filename().string());
                // Every argument ends in a NUL, so "a\0\0b\0" gives "a", "" and "b": empty
                // arguments are kept.
                for (size_t start = 0, end; (end = text.find('\0', start)) != std::string::npos;
                     start = end + 1) {
                    browser.arguments.push_back(text.substr(start, end - start));
                }
                started.push_back(browser);
            }
            // After the deadline the result may be shorter than `count`, and it may also be
            // longer, so callers check the size themselves.
            if (started.size() >= count || std::chrono::steady_clock::now() > deadline) break;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return started;
    }

    // The script's trap writes this mark, so a browser ended by SIGKILL has none.
    bool Terminated(pid_t pid) const {
        return fs::exists(log.File(std::to_string(pid) + ".terminated"));
    }

    TempFolder bin;
    TempFolder log;
    TempFolder temp;
    // Needs `log` to be declared above it, since its value is that folder's path. The shell comes
    // last and is therefore destroyed first.
    ScopedEnvironment logVariable{"FAKE_BROWSER_LOG", log.Path()};
    LinuxShell shell;
};

TEST_F(LinuxShellTest, StartsFromAnArgumentVectorWithAPrivateProfileAndClosesWithSigterm) {
    // Quotes, blanks and a command substitution stay one argument and run nothing.
    const std::string document = temp.Write("my \"page\" $(touch pwned).htm", "");
    const std::string profile = temp.File("profile");
    const Arguments chromiumFlags{"--user-data-dir=" + profile, "--no-first-run",
                                  "--no-default-browser-check", "--disable-background-networking",
                                  "--disable-component-update", "--disable-sync"};
    struct Case {
        std::string name;
        Arguments flags;
    };
    for (const Case& c : {Case{"chromium", chromiumFlags},
                          Case{"firefox", {"-profile", profile, "-no-remote", "-new-instance"}}}) {
        // Without the profile of the previous case, the directory check below proves that
        // StartBrowser made it.
        fs::remove_all(profile);
        // A log left by the previous case would make Started(1) return two browsers, or the wrong
        // one.
        for (const fs::directory_entry& entry : fs::directory_iterator(log.Path())) {
            fs::remove(entry.path());
        }
        const std::string program = WriteFakeBrowser(bin, c.name);
        ASSERT_TRUE(shell.StartBrowser(program, document, profile)) << c.name;
        EXPECT_TRUE(shell.BrowserRecorded());
        EXPECT_TRUE(fs::is_directory(profile));

        const std::vector<StartedBrowser> started = Started(1);
        ASSERT_EQ(started.size(), 1u) << c.name;
        Arguments expected{program};
        expected.insert(expected.end(), c.flags.begin(), c.flags.end());
        // Chromium refuses to run as root with its sandbox on, so the expected arguments depend on
        // who runs the test.
        if (c.name == "chromium" && geteuid() == 0) expected.emplace_back("--no-sandbox");
        expected.push_back(document);
        EXPECT_EQ(started[0].arguments, expected);

        shell.CloseBrowser();
        EXPECT_FALSE(shell.BrowserRecorded());
        // Nothing waits between CloseBrowser and these checks, so CloseBrowser itself has to wait
        // for the exit and collect the child.
        EXPECT_TRUE(Terminated(started[0].pid)) << c.name;
        EXPECT_FALSE(Exists(started[0].pid)) << "exited and reaped: " << c.name;
    }
    // A shell that ran the substitution would create the file in its current folder, so both
    // likely places are checked.
    EXPECT_FALSE(fs::exists("pwned"));
    EXPECT_FALSE(fs::exists(temp.File("pwned")));
}

TEST_F(LinuxShellTest, BrowserIgnoringSigtermIsForgottenButLeftRunning) {
    ASSERT_TRUE(shell.StartBrowser(WriteFakeBrowser(bin, "chromium", true),
                                   temp.Write("Vextrona.htm", ""), temp.File("profile")));
    // The log shows that the script already ignores SIGTERM; a signal sent sooner would end it and
    // defeat the test.
    const std::vector<StartedBrowser> started = Started(1);
    ASSERT_EQ(started.size(), 1u);
    shell.CloseBrowser();
    EXPECT_FALSE(shell.BrowserRecorded());
    EXPECT_TRUE(Exists(started[0].pid));
    // The shell has forgotten this process and the fixture's destructor will not end it, so the
    // test must. SIGKILL cannot be ignored.
    kill(started[0].pid, SIGKILL);
    waitpid(started[0].pid, nullptr, 0);
}

TEST_F(LinuxShellTest, BrowserThatExitedIsNoLongerRunningAndIsForgotten) {
    ASSERT_TRUE(shell.StartBrowser(WriteFakeBrowser(bin, "chromium"),
                                   temp.Write("Vextrona.htm", ""), temp.File("profile")));
    const std::vector<StartedBrowser> started = Started(1);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_TRUE(shell.BrowserRunning());
    EXPECT_TRUE(shell.BrowserRecorded());

    // As when the user closes its window.
    kill(started[0].pid, SIGKILL);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    // The kill takes effect a little later, so the state is polled, with a limit in case the exit
    // goes unnoticed.
    while (shell.BrowserRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(shell.BrowserRunning());
    EXPECT_FALSE(shell.BrowserRecorded());
    // CloseBrowser has not been called, so the exited child must have been collected without it.
    EXPECT_FALSE(Exists(started[0].pid)) << "reaped";
}

TEST_F(LinuxShellTest, ChromiumAndFirefoxFollowThePage) {
    struct Case {
        std::string name;
        bool follows;
    };
    for (const Case& c : {Case{"chromium", true}, Case{"google-chrome", true},
                          Case{"firefox-esr", true}, Case{"viewer", false}}) {
        // The scripts do nothing and differ only in their names, so the name alone decides the
        // answer.
        EXPECT_EQ(shell.FollowsPage(WriteScript(bin, c.name, "")), c.follows) << c.name;
    }
}

TEST_F(LinuxShellTest, ProgramThatCannotRunIsNotRecorded) {
    // Written without WriteScript, so nothing marks it executable: the file exists but cannot be
    // started.
    const std::string plain = bin.Write("plain", "");
    for (const std::string& program : {bin.File("missing"), plain}) {
        EXPECT_FALSE(
            shell.StartBrowser(program, temp.Write("Vextrona.htm", ""), temp.File("profile")))
            << program;
        EXPECT_FALSE(shell.BrowserRecorded());
    }
}

TEST_F(LinuxShellTest, DesktopDefaultStartsWithItsOwnArgumentsAroundThePage) {
    TempFolder share;
    // Only the test's programs can be found now, and the data folders hide the machine's own
    // desktop entries. The scripts set a PATH of their own, so they still find `mv` and `sleep`.
    const ScopedEnvironment path("PATH", bin.Path());
    const ScopedEnvironment dataHome("XDG_DATA_HOME", share.Path());
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", share.Path());
    const std::string program = WriteFakeBrowser(bin, "viewer");
    // The lookup goes from this answer to the desktop entry of that name, then from its Exec line
    // to `viewer` on the PATH.
    WriteScript(bin, "xdg-mime", "echo viewer.desktop\n");
    share.Write("applications/viewer.desktop",
                "[Desktop Entry]\nExec=viewer --new-window %u --last\n");
    ASSERT_EQ(shell.FindHtmlProgram(""), program);
    const std::string document = temp.Write("Vextrona.htm", "");
    ASSERT_TRUE(shell.StartBrowser(program, document, temp.File("profile")));
    const std::vector<StartedBrowser> started = Started(1);
    ASSERT_EQ(started.size(), 1u);
    // The page takes the place of `%u` between the entry's own arguments, and no profile flags are
    // added.
    EXPECT_EQ(started[0].arguments, (Arguments{program, "--new-window", document, "--last"}));
}

TEST_F(LinuxShellTest, LocalPageOpensInTheBrowserAndNeverInThisProgram) {
    TempFolder share;
    const ScopedEnvironment path("PATH", bin.Path());
    const ScopedEnvironment dataHome("XDG_DATA_HOME", share.Path());
    const ScopedEnvironment dataDirs("XDG_DATA_DIRS", share.Path());
    // The desktop's choice for pages is this program; the page must reach the browser.
    WriteScript(bin, "xdg-mime", "echo vextrona.desktop\n");
    WriteScript(bin, "xdg-open", "touch \"$FAKE_BROWSER_LOG/xdg-open\"\n");
    share.Write("applications/vextrona.desktop",
                "[Desktop Entry]\nExec=vextrona %f\nMimeType=text/html;\n");
    // Logs its arguments and exits at once, unlike the looping fake browser, as no test step needs
    // it to stay alive.
    const std::string chromium =
        WriteScript(bin, "chromium",
                    "printf '%s\\0' \"$0\" \"$@\" > \"$FAKE_BROWSER_LOG/$$.tmp\"\n"
                    "mv \"$FAKE_BROWSER_LOG/$$.tmp\" \"$FAKE_BROWSER_LOG/$$.argv\"\n");
    const std::string help = temp.Write("help/index.htm", "<html></html>");
    ASSERT_TRUE(shell.OpenDocument(help));
    const std::vector<StartedBrowser> started = Started(1);
    ASSERT_EQ(started.size(), 1u);
    // The user's own browser: no private profile.
    EXPECT_EQ(started[0].arguments, (Arguments{chromium, help}));
    // The fake xdg-open would leave this file if the page had gone through the desktop's default.
    EXPECT_FALSE(fs::exists(log.File("xdg-open")));
}

TEST_F(LinuxShellTest, EachPageShownReplacesTheEarlierBrowser) {
    const ProgramHome home;
    const std::string program = WriteFakeBrowser(bin, "chromium");
    home.Write("vextrona.ini", "[WEB]\nBROWSER=" + program + "\n");
    FakePrompter prompter;
    FakeView view;
    Workspace ws(Ports{.prompter = &prompter, .shell = &shell});
    ws.folders.TempFolder = temp.Path();
    ws.View = &view;
    ws.PrepareBrowser();
    std::ofstream(ws.openPage.WorkingPagePath) << "";

    ws.ShowPageInBrowser();
    const std::vector<StartedBrowser> first = Started(1);
    ASSERT_EQ(first.size(), 1u);
    ws.ShowPageInBrowser();
    // Logs outlive their browsers, so two logs mean two starts, not two running processes.
    const std::vector<StartedBrowser> both = Started(2);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(Terminated(first[0].pid));
    EXPECT_FALSE(Exists(first[0].pid));
    for (const StartedBrowser& browser : both) {
        EXPECT_EQ(browser.arguments.back(), ws.openPage.WorkingPagePath);
        // Index 0 is the program itself, so the profile is the first flag after it.
        EXPECT_EQ(browser.arguments[1],
                  "--user-data-dir=" + ws.browser.WorkingFolder.Path() + "/Vextrona-browser");
        if (browser.pid != first[0].pid) {
            EXPECT_TRUE(Exists(browser.pid));
        }
    }
    EXPECT_TRUE(prompter.shown.empty());
    EXPECT_TRUE(view.topmost);

    ws.ReleaseBrowser();
    EXPECT_FALSE(shell.BrowserRecorded());
    // Still two logs: releasing the browser started no third one.
    EXPECT_EQ(Started(2).size(), 2u);
    for (const StartedBrowser& browser : both) EXPECT_FALSE(Exists(browser.pid));
}

}  // namespace
