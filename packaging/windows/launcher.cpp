// The Start menu's Vextrona: the installed folder cannot be written, so the program runs
// with a home of the user's own under %LOCALAPPDATA%\Vextrona, seeded from the installed
// files. The help follows the installed program; the user's settings, tutorial photographs
// and templates are never replaced.
#include <windows.h>
// The shell's headers build on the definitions of windows.h.
#include <knownfolders.h>
#include <shlobj.h>
#include <shlwapi.h>

#include <filesystem>
#include <string>
#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ProgramFolder() {
    std::wstring path(MAX_PATH, L'\0');
    while (true) {
        const DWORD length =
            GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        if (length < path.size()) {
            path.resize(length);
            return fs::path(path).parent_path();
        }
        path.resize(path.size() * 2);
    }
}

fs::path UsersHome() {
    const DWORD length = GetEnvironmentVariableW(L"VEXTRONA_HOME", nullptr, 0);
    if (length > 1) {
        std::wstring home(length, L'\0');
        home.resize(GetEnvironmentVariableW(L"VEXTRONA_HOME", home.data(), length));
        return home;
    }
    PWSTR local = nullptr;
    if (SHGetKnownFolderPath(FOLDERID_LocalAppData, KF_FLAG_CREATE, nullptr, &local) != S_OK) {
        CoTaskMemFree(local);
        return {};
    }
    const fs::path home = fs::path(local) / L"Vextrona";
    CoTaskMemFree(local);
    return home;
}

bool Seed(const fs::path& program, const fs::path& home) {
    std::error_code error;
    fs::create_directories(home / L"capture", error);
    fs::create_directories(home / L"template", error);
    if (!fs::is_directory(home / L"capture", error)) return false;
    fs::copy(program / L"help", home / L"help",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing, error);
    for (const wchar_t* entry : {L"tutorial", L"template", L"vextrona.ini"}) {
        if (!fs::exists(program / entry, error)) continue;
        fs::copy(program / entry, home / entry,
                 fs::copy_options::recursive | fs::copy_options::skip_existing, error);
    }
    return true;
}

void Refuse(const wchar_t* text) {
    MessageBoxW(nullptr, text, L"Vextrona", MB_OK | MB_ICONERROR);
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const fs::path program = ProgramFolder();
    const fs::path home = UsersHome();
    if (program.empty() || home.empty() || !Seed(program, home)) {
        Refuse(L"The folder for Vextrona's settings cannot be made.");
        return 1;
    }
    SetEnvironmentVariableW(L"VEXTRONA_HOME", home.c_str());
    // The arguments go on as they were given, after the program's own name.
    const fs::path executable = program / L"vextrona.exe";
    std::wstring line = L"\"" + executable.wstring() + L"\" " + PathGetArgsW(GetCommandLineW());
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (CreateProcessW(executable.c_str(), line.data(), nullptr, nullptr, FALSE, 0, nullptr,
                       home.c_str(), &startup, &process) == 0) {
        Refuse(L"Vextrona cannot be started.");
        return 1;
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return 0;
}
