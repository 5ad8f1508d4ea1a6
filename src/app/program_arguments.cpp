/*
 * Sorts the command line into the page, the program's own options and the options meant for Qt, in
 * one pass from left to right. The program's own words are tried first, then Qt's lists, and what
 * matches neither is an error. Reading stops at the first error, but fields filled before it keep
 * their values, so `error` has to be looked at before the rest is relied on.
 */
#include "app/program_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

// Qt's documented application options, by name without the dash; Qt reads them with one
// dash or two.
constexpr std::array<std::string_view, 12> kQtValued = {
    "platform",        "platformpluginpath", "platformtheme", "plugin",
    "qwindowgeometry", "qwindowicon",        "qwindowtitle",  "session",
    "display",         "geometry",           "style",         "stylesheet"};
constexpr std::array<std::string_view, 5> kQtFlags = {"reverse", "widgetcount", "nograb", "dograb",
                                                      "sync"};
// Taken only with its value after '='.
constexpr std::string_view kQtJoinedValue = "qmljsdebugger";

bool Listed(auto const& names, std::string_view name) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

}  // namespace

ProgramArguments ReadProgramArguments(const std::vector<std::string>& words) {
    ProgramArguments result;
    bool optionsEnded = false;
    for (size_t i = 0; i < words.size() && result.error.empty(); ++i) {
        const std::string& word = words[i];
        // A lone "-" and an empty word count as pages, as does every word after "--".
        const bool option = !optionsEnded && word.size() > 1 && word.front() == '-';
        if (!option) {
            if (result.page) {
                result.error = "only one page can be opened; \"" + word + "\" is a second one";
            } else {
                result.page = word;
            }
            continue;
        }
        if (word == "--") {
            optionsEnded = true;
        } else if (word == "-h" || word == "--help" || word == "-?") {
            // Reading goes on after this, so a bad word later in the line still sets the error.
            result.help = true;
        } else if (word == "-v" || word == "--version") {
            result.version = true;
        } else if (word == "--log") {
            result.cameraLog = true;
        } else if (word == "--lang" || word.starts_with("--lang=")) {
            // Both "--lang=ja" and "--lang ja" are taken; only the second form can lack its value
            // by ending the line.
            const size_t equals = word.find('=');
            if (equals == std::string::npos && i + 1 == words.size()) {
                result.error = "the option --lang needs a value";
                continue;
            }
            // The separate form consumes the next word whatever it begins with, and the increment
            // keeps the loop from reading it again as a page or an option.
            const std::string name =
                equals != std::string::npos ? word.substr(equals + 1) : words[++i];
            result.language = LanguageNamed(name);
            if (!result.language) result.error = "--lang takes ja or en, not \"" + name + "\"";
        } else {
            std::string_view name(word);
            // One dash or two come to the same: "--style=fusion" becomes the name "style=fusion",
            // the bare name "style" and the two words "-style" and "fusion" for Qt.
            name.remove_prefix(name.starts_with("--") ? 2 : 1);
            const size_t equals = name.find('=');
            const std::string_view bare = name.substr(0, equals);
            const std::string dashed = "-" + std::string(bare);
            if (Listed(kQtValued, bare)) {
                if (equals != std::string_view::npos) {
                    result.qtArguments.push_back(dashed);
                    result.qtArguments.emplace_back(name.substr(equals + 1));
                } else if (i + 1 < words.size()) {
                    result.qtArguments.push_back(dashed);
                    // The value is consumed here even when it begins with a dash; left to the
                    // loop, it would be taken for the page or another option.
                    result.qtArguments.push_back(words[++i]);
                } else {
                    result.error = "the option " + word + " needs a value";
                }
            } else if (Listed(kQtFlags, name)) {
                // Flags are compared with the whole name, not the bare one, so "-sync=1" does not
                // match and ends as an unknown option.
                result.qtArguments.push_back(dashed);
            } else if (bare == kQtJoinedValue && equals != std::string_view::npos) {
                // Passed on as a single word, with its value still joined by '='.
                result.qtArguments.push_back("-" + std::string(name));
            } else {
                result.error = "unknown option " + word;
            }
        }
    }
    return result;
}

// Written by hand: an option added to ReadProgramArguments has to be added here as well.
std::string ProgramHelpText() {
    return "Usage: vextrona [options] [PAGE]\n"
           "Shoots the photographs of a web page with a tethered camera.\n\n"
           "Options:\n"
           "  -h, --help     Displays help on commandline options.\n"
           "  -v, --version  Displays version information.\n"
           "  --lang ja|en   Japanese or English for this run, whatever the settings say.\n"
           "  --log          Writes the conversation with the camera to vextrona-camera.log\n"
           "                 in the program's home (at most 5 MB in two files).\n"
           "  --             Ends the options: the word after it is the page, even when it\n"
           "                 begins with a dash.\n"
           "Qt's own options (-platform NAME, -style NAME, -display NAME, -reverse, ...) are\n"
           "passed on to Qt.\n\n"
           "Arguments:\n"
           "  PAGE           HTML page to open once the program has started.\n";
}
