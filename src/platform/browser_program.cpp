/*
 * Turns a desktop entry into a browser command, and a browser command into the argument vector
 * that opens a document. DesktopEntryCommand finds the Exec value, undoes its string escapes,
 * splits it into words and sorts these into the program and the arguments before and after the
 * document. BrowserArguments puts the pieces together again around the real document and adds the
 * switches of the browser's family, which FamilyOf tells from the file name. Nothing here starts a
 * process or keeps state between calls.
 */
#include "platform/browser_program.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>

namespace {
// These are matched as parts of a lowered file name, so they must be lower case themselves;
// "chrom" covers both chromium and google-chrome.
constexpr const char* kChromiumNames[] = {"chrom",  "brave",   "microsoft-edge",
                                          "msedge", "vivaldi", "opera"};
constexpr const char* kFirefoxNames[] = {"firefox", "librewolf", "iceweasel"};

// The name is taken by value because it is lowered in place. The lambda takes an unsigned char
// since std::tolower is undefined for negative values, which bytes above 127 can be as plain char.
bool NameContainsAny(std::string name, const auto& parts) {
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::any_of(std::begin(parts), std::end(parts),
                       [&](const char* part) { return name.find(part) != std::string::npos; });
}

// The Chromium parts are tried first, so a name that holds parts of both lists counts as Chromium.
BrowserFamily FamilyOfName(const std::string& name) {
    if (NameContainsAny(name, kChromiumNames)) return BrowserFamily::Chromium;
    if (NameContainsAny(name, kFirefoxNames)) return BrowserFamily::Firefox;
    return BrowserFamily::Other;
}

// The value of the main group's Exec key; nothing without one.
std::optional<std::string_view> ExecValue(std::string_view desktopEntry) {
    bool inMainGroup = false;
    size_t start = 0;
    while (start < desktopEntry.size()) {
        size_t end = desktopEntry.find('\n', start);
        if (end == std::string_view::npos) end = desktopEntry.size();
        std::string_view line = desktopEntry.substr(start, end - start);
        // After a last line without a line break this lands one past the end, which ends the loop.
        start = end + 1;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.starts_with('[')) {
            // Every header sets the flag anew, so the Exec line of a group such as [Desktop Action
            // new-window] is passed over.
            inMainGroup = line == "[Desktop Entry]";
            continue;
        }
        if (!inMainGroup || !line.starts_with("Exec")) continue;
        line.remove_prefix(4);
        while (line.starts_with(' ')) line.remove_prefix(1);
        // A longer key that merely begins with Exec is turned away here, because a letter and not
        // '=' follows the four removed characters.
        if (!line.starts_with('=')) continue;
        line.remove_prefix(1);
        while (line.starts_with(' ')) line.remove_prefix(1);
        // The result is a view into the caller's text and is valid only as long as that text.
        return line;
    }
    return std::nullopt;
}

// The escapes of a string value: \s, \n, \t, \r and \\. Others stay for the quoting rules.
std::string UnescapeString(std::string_view value) {
    std::string text;
    for (size_t i = 0; i < value.size(); ++i) {
        const char next = i + 1 < value.size() ? value[i + 1] : '\0';
        const std::string_view escapes = "sntr\\";
        // A backslash at the very end, or before a character outside the list, is kept as it is.
        // So \" passes through with both characters, and SplitCommandLine can still see that the
        // quote is escaped.
        if (value[i] != '\\' || next == '\0' || escapes.find(next) == std::string_view::npos) {
            text += value[i];
            continue;
        }
        text += next == 's'   ? ' '
                : next == 'n' ? '\n'
                : next == 't' ? '\t'
                : next == 'r' ? '\r'
                              : '\\';
        ++i;
    }
    return text;
}

// The quoted flag outlives the split because DesktopEntryCommand leaves field codes in quoted
// words alone and keeps a quoted word even when it is empty.
struct CommandWord {
    std::string text;
    bool quoted = false;
};

// The words of a command line: blanks separate them; a word in double quotes keeps its
// blanks, and in it a backslash makes the next " ` $ or \ a plain character.
std::vector<CommandWord> SplitCommandLine(std::string_view line) {
    std::vector<CommandWord> words;
    size_t i = 0;
    while (i < line.size()) {
        if (line[i] == ' ' || line[i] == '\t' || line[i] == '\n') {
            ++i;
            continue;
        }
        CommandWord word;
        // Quoted and plain pieces that touch form one word: a"b c"d becomes ab cd, and the whole
        // word is marked as quoted.
        while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\n') {
            if (line[i] != '"') {
                word.text += line[i++];
                continue;
            }
            word.quoted = true;
            for (++i; i < line.size() && line[i] != '"'; ++i) {
                const std::string_view escaped = "\"`$\\";
                if (line[i] == '\\' && i + 1 < line.size() &&
                    escaped.find(line[i + 1]) != std::string_view::npos) {
                    ++i;
                }
                word.text += line[i];
            }
            // Steps over the closing quote; an unclosed one has already taken the rest of the
            // line.
            if (i < line.size()) ++i;
        }
        words.push_back(std::move(word));
    }
    return words;
}

bool IsDocumentCode(char code) {
    return code == 'f' || code == 'F' || code == 'u' || code == 'U';
}

// A word with its field codes dropped and %% made '%'.
std::string WithoutFieldCodes(std::string_view word) {
    // Each '%' also consumes the character after it: --url=%u becomes --url=, 100%% becomes 100%,
    // and a single '%' at the end disappears.
    std::string text;
    for (size_t i = 0; i < word.size(); ++i) {
        if (word[i] != '%') {
            text += word[i];
        } else if (i + 1 < word.size() && word[++i] == '%') {
            text += '%';
        }
    }
    return text;
}
}  // namespace

BrowserFamily FamilyOf(const std::string& program) {
    const std::filesystem::path path(program);
    BrowserFamily family = FamilyOfName(path.filename().string());
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(path, error);
    // The link's target is asked only when the program's own name says nothing. If the path cannot
    // be resolved, for example because it does not exist, the family stays Other.
    if (family == BrowserFamily::Other && !error) family = FamilyOfName(target.filename().string());
    return family;
}

std::vector<std::string> BrowserArguments(const BrowserCommand& command,
                                          const std::string& document,
                                          const std::string& profileFolder, bool runningAsRoot,
                                          const std::optional<BrowserPlace>& place) {
    std::vector<std::string> arguments{command.program};
    arguments.insert(arguments.end(), command.before.begin(), command.before.end());
    // An empty folder selects Other without looking at the program, so the sandbox switch and the
    // window place are left out along with the profile.
    switch (profileFolder.empty() ? BrowserFamily::Other : FamilyOf(command.program)) {
        case BrowserFamily::Chromium:
            arguments.insert(arguments.end(),
                             {"--user-data-dir=" + profileFolder, "--no-first-run",
                              "--no-default-browser-check", "--disable-background-networking",
                              "--disable-component-update", "--disable-sync"});
            if (runningAsRoot) arguments.emplace_back("--no-sandbox");
            if (place) {
                // A place at 100,50 of 800 by 600 gives --window-position=100,50 and
                // --window-size=800,600.
                arguments.push_back("--window-position=" + std::to_string(place->x) + "," +
                                    std::to_string(place->y));
                arguments.push_back("--window-size=" + std::to_string(place->width) + "," +
                                    std::to_string(place->height));
            }
            break;
        case BrowserFamily::Firefox:
            arguments.insert(arguments.end(),
                             {"-profile", profileFolder, "-no-remote", "-new-instance"});
            if (place) {
                arguments.insert(arguments.end(), {"-width", std::to_string(place->width),
                                                   "-height", std::to_string(place->height)});
            }
            break;
        case BrowserFamily::Other:
            break;
    }
    arguments.push_back(document);
    arguments.insert(arguments.end(), command.after.begin(), command.after.end());
    return arguments;
}

BrowserCommand DesktopEntryCommand(std::string_view desktopEntry) {
    const std::optional<std::string_view> exec = ExecValue(desktopEntry);
    if (!exec) return {};
    BrowserCommand command;
    bool documentPlaced = false;
    bool first = true;
    // Escapes are undone before the split, so a blank written as \s separates words unless it is
    // in quotes. From "viewer --new %U --last" come the program viewer, --new before the document
    // and --last after it.
    for (const CommandWord& word : SplitCommandLine(UnescapeString(*exec))) {
        std::string text = word.text;
        // A lone %% is excluded here and becomes a plain '%' below. Once the place is set it stays
        // set, so a second document code changes nothing.
        if (!word.quoted && text.size() == 2 && text[0] == '%' && text[1] != '%') {
            // A field code standing alone: the document's place, or nothing.
            documentPlaced = documentPlaced || IsDocumentCode(text[1]);
            continue;
        }
        if (!word.quoted) text = WithoutFieldCodes(text);
        // An unquoted word made only of field codes, such as %i%c, leaves no argument behind,
        // while a quoted empty word is a real, empty argument.
        if (!word.quoted && text.empty()) continue;
        if (first) {
            command.program = text;
            first = false;
        } else {
            (documentPlaced ? command.after : command.before).push_back(text);
        }
    }
    return command;
}
