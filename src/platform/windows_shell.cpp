/*
 * Launches a browser process and keeps its handle and id until Forget closes the handle, which
 * leaves the process itself running. One browser at most is recorded, since StartBrowser forgets
 * the previous one first. FindHtmlProgram stores the command that StartBrowser reuses when it is
 * given the same program. CloseBrowser finds the browser's windows by the id and waits on the
 * handle.
 */
#include "platform/windows_shell.h"

#include <windows.h>

#include <filesystem>

#include "base/file_system.h"
#include "base/wide_text_windows.h"
#include "platform/desktop_documents.h"

namespace {

constexpr int kCloseWaits = 10;
constexpr DWORD kCloseWaitMs = 200;

BOOL CALLBACK CloseWindowOfProcess(HWND window, LPARAM process) {
    DWORD owner = 0;
    GetWindowThreadProcessId(window, &owner);
    if (owner == static_cast<DWORD>(process) && IsWindowVisible(window)) {
        PostMessageW(window, WM_CLOSE, 0, 0);
    }
    // TRUE keeps the enumeration going, as one process can own several windows.
    return TRUE;
}

}  // namespace

std::wstring WindowsCommandLine(const std::vector<std::string>& arguments) {
    std::wstring line;
    for (const std::string& argument : arguments) {
        if (!line.empty()) line += L' ';
        line += L'"';
        // Backslashes are held back until the next character shows whether they need escaping: a\b
        // keeps its single one, while a\"b gets 1 * 2 + 1 = 3 before the quote.
        size_t backslashes = 0;
        for (const wchar_t c : WideText(argument)) {
            if (c == L'\\') {
                ++backslashes;
                continue;
            }
            // Backslashes double before a quote, which itself gets one.
            line.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
            backslashes = 0;
            line += c;
        }
        line.append(backslashes * 2, L'\\');
        line += L'"';
    }
    return line;
}

WindowsShell::~WindowsShell() {
    Forget();
}

std::string WindowsShell::FindHtmlProgram(std::string_view configured) {
    command_ = FindBrowserCommand(configured);
    return command_.program;
}

bool WindowsShell::StartBrowser(const std::string& program, const std::string& document,
                                const std::string& profileFolder) {
    Forget();
    std::error_code error;
    std::filesystem::create_directories(FsPath(profileFolder), error);
    if (error) return false;
    const std::string absoluteDocument = AbsolutePath(document);
    const BrowserCommand command =
        program == command_.program ? command_ : BrowserCommand{program, {}, {}};
    std::wstring line = WindowsCommandLine(BrowserArguments(
        command, absoluteDocument, profileFolder, false, place_ ? place_() : std::nullopt));
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // CreateProcessW may write into the command line, so it gets the string's own mutable buffer.
    if (CreateProcessW(WideText(program).c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       nullptr, &startup, &process) == 0) {
        return false;
    }
    CloseHandle(process.hThread);
    // While this handle is open, Windows cannot give the id to another process.
    browser_ = process.hProcess;
    browserId_ = process.dwProcessId;
    if (started_) started_();
    return true;
}

void WindowsShell::PlaceBrowserBy(std::function<std::optional<BrowserPlace>()> place,
                                  std::function<void()> started) {
    place_ = std::move(place);
    started_ = std::move(started);
}

void WindowsShell::CloseBrowser() {
    if (browser_ == nullptr) return;
    EnumWindows(CloseWindowOfProcess, static_cast<LPARAM>(browserId_));
    // Waits 10 times 200 ms, 2 seconds at most; a browser still open after that is forgotten, not
    // killed.
    for (int wait = 0; wait < kCloseWaits; ++wait) {
        if (WaitForSingleObject(browser_, kCloseWaitMs) == WAIT_OBJECT_0) break;
    }
    Forget();
}

bool WindowsShell::OpenDocument(const std::string& target) {
    return OpenWithDesktop(target);
}

bool WindowsShell::BrowserRunning() {
    // A timeout of zero polls without blocking, and a browser that has exited is forgotten here.
    if (browser_ != nullptr && WaitForSingleObject(browser_, 0) == WAIT_OBJECT_0) Forget();
    return browser_ != nullptr;
}

bool WindowsShell::FollowsPage(const std::string& program) const {
    return FamilyOf(program) != BrowserFamily::Other;
}

bool WindowsShell::InternetExplorerRunning() const {
    return FindWindowW(L"IEFrame", nullptr) != nullptr;
}

void WindowsShell::Forget() {
    if (browser_ != nullptr) CloseHandle(browser_);
    browser_ = nullptr;
    browserId_ = 0;
}
