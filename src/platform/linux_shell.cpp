/*
 * Starts the browser as a child process, asks it to quit, and reaps it so that no zombie stays
 * behind. FindHtmlProgram keeps the command it found, and StartBrowser reuses its extra arguments
 * when given that same program. At most one child is the current one, in `browser_`; a child that
 * is replaced or does not quit in time moves to `forgotten_`, where later starts and the
 * destructor reap it without waiting.
 */
#include "platform/linux_shell.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/desktop_documents.h"

extern char** environ;

namespace {
constexpr int kCloseWaits = 10;
// Ten waits of 200 ms let CloseBrowser block for about 2 seconds at most.
constexpr int kCloseWaitMs = 200;

// True when the child has exited and is reaped (or was reaped elsewhere).
bool Reap(pid_t pid) {
    const pid_t result = waitpid(pid, nullptr, WNOHANG);
    return result == pid || (result < 0 && errno == ECHILD);
}

// Waits at most `milliseconds` for the child to exit; true when it did and is reaped.
bool ReapWithin(pid_t pid, int pidFd, int milliseconds) {
    if (pidFd >= 0) {
        pollfd entry{pidFd, POLLIN, 0};
        // A pidfd becomes readable when its process exits, so this returns early; the sleep below
        // takes its full time.
        poll(&entry, 1, milliseconds);
    } else {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    return Reap(pid);
}

// The child starts with default signal handling, whatever the program has blocked or ignored.
bool ResetSignals(posix_spawnattr_t& attributes) {
    sigset_t none;
    sigset_t defaults;
    sigemptyset(&none);
    sigemptyset(&defaults);
    // Signals ignored or blocked here would stay so across exec, and a SIGTERM from CloseBrowser
    // might then never end the browser.
    for (int signal : {SIGTERM, SIGINT, SIGHUP, SIGPIPE, SIGCHLD}) sigaddset(&defaults, signal);
    // Without the two flags posix_spawn would disregard the mask and the default set.
    return posix_spawnattr_setsigmask(&attributes, &none) == 0 &&
           posix_spawnattr_setsigdefault(&attributes, &defaults) == 0 &&
           posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF) ==
               0;
}
}  // namespace

LinuxShell::~LinuxShell() {
    ReapForgotten();
    if (browser_ != 0) Reap(browser_);
}

std::string LinuxShell::FindHtmlProgram(std::string_view configured) {
    command_ = FindBrowserCommand(configured);
    return command_.program;
}

bool LinuxShell::StartBrowser(const std::string& program, const std::string& document,
                              const std::string& profileFolder) {
    ReapForgotten();
    if (browser_ != 0) forgotten_.push_back(browser_);
    // Cleared before anything can fail, so that a failed start leaves no browser recorded.
    browser_ = 0;
    std::error_code error;
    std::filesystem::create_directories(profileFolder, error);
    if (error) return false;
    const std::string absoluteDocument = std::filesystem::absolute(document, error).string();
    if (error) return false;

    const BrowserCommand command =
        program == command_.program ? command_ : BrowserCommand{program, {}, {}};
    std::vector<std::string> arguments = BrowserArguments(
        command, absoluteDocument, profileFolder, geteuid() == 0, place_ ? place_() : std::nullopt);
    // The pointers refer into `arguments`, which must stay unchanged until posix_spawn has
    // returned.
    std::vector<char*> argv;
    for (std::string& argument : arguments) argv.push_back(argument.data());
    argv.push_back(nullptr);

    posix_spawnattr_t attributes;
    if (posix_spawnattr_init(&attributes) != 0) return false;
    pid_t pid = 0;
    // posix_spawn does not search PATH, so `program` has to be a path.
    const bool started =
        ResetSignals(attributes) &&
        posix_spawn(&pid, program.c_str(), nullptr, &attributes, argv.data(), environ) == 0;
    posix_spawnattr_destroy(&attributes);
    if (!started) return false;
    browser_ = pid;
    if (started_) started_();
    return true;
}

void LinuxShell::PlaceBrowserBy(std::function<std::optional<BrowserPlace>()> place,
                                std::function<void()> started) {
    place_ = std::move(place);
    started_ = std::move(started);
}

void LinuxShell::CloseBrowser() {
    if (browser_ == 0) return;
    const pid_t pid = browser_;
    browser_ = 0;
    const int pidFd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    kill(pid, SIGTERM);
    bool exited = false;
    // A browser that exits after 500 ms ends the third wait at once with a pidfd, or at 600 ms
    // with the sleeps.
    for (int wait = 0; wait < kCloseWaits && !exited; ++wait) {
        exited = ReapWithin(pid, pidFd, kCloseWaitMs);
    }
    if (pidFd >= 0) close(pidFd);
    if (!exited) forgotten_.push_back(pid);
}

bool LinuxShell::OpenDocument(const std::string& target) {
    return OpenWithDesktop(target);
}

bool LinuxShell::BrowserRunning() {
    // Until this call notices the exit, BrowserRecorded still answers true.
    if (browser_ != 0 && Reap(browser_)) browser_ = 0;
    return browser_ != 0;
}

bool LinuxShell::FollowsPage(const std::string& program) const {
    return FamilyOf(program) != BrowserFamily::Other;
}

void LinuxShell::ReapForgotten() {
    // Reap is a predicate with an effect: it collects an exited child in the same step that drops
    // its pid.
    std::erase_if(forgotten_, Reap);
}
