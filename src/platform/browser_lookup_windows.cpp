#include <shlwapi.h>
#include <windows.h>

#include <QStandardPaths>
#include <QString>

#include "base/file_system.h"
#include "base/wide_text_windows.h"
#include "platform/browser_program.h"

namespace {

// A path is taken as it is; a bare name is looked up on PATH.
std::string ResolveProgram(const std::string& name) {
    if (name.find_first_of("/\\:") != std::string::npos) {
        return IsRegularFile(name) ? GenericPath(name) : std::string();
    }
    return QStandardPaths::findExecutable(QString::fromStdString(name)).toStdString();
}

// The program that Windows opens .htm files with; none when that is this program.
std::string HtmProgram() {
    DWORD length = 0;
    if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".htm", L"open", nullptr,
                          &length) != S_FALSE ||
        length == 0) {
        return {};
    }
    std::wstring program(length, L'\0');
    if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, L".htm", L"open", program.data(),
                          &length) != S_OK) {
        return {};
    }
    program.resize(wcslen(program.c_str()));
    const std::string path = GenericPath(Utf8Text(program));
    const std::string self = JoinPath(ExecutableFolder(), "vextrona.exe");
    if (IsSameFile(path, self)) return {};
    return IsRegularFile(path) ? path : std::string();
}

}  // namespace

BrowserCommand FindBrowserCommand(std::string_view configured) {
    if (!configured.empty()) return {ResolveProgram(std::string(configured)), {}, {}};
    return {HtmProgram(), {}, {}};
}
