#include "base/settings_file.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <optional>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_system.h"

namespace {

// A settings file is a few hundred bytes: a larger one is no settings file of ours and is
// neither read nor replaced.
constexpr size_t kMaxSettingsBytes = size_t{1} << 20;

struct Line {
    std::string_view text;  // without its line end
    size_t start = 0;       // offset of the first byte
    size_t end = 0;         // offset just past the line end
};

// Lines end in LF, CR LF or a CR on its own, so that no value ever holds a line-end byte.
std::vector<Line> SplitLines(std::string_view content) {
    std::vector<Line> lines;
    size_t start = 0;
    while (start < content.size()) {
        const size_t stop = std::min(content.find_first_of("\r\n", start), content.size());
        size_t next = stop;
        if (next < content.size() && content[next] == '\r') ++next;
        if (next < content.size() && content[next] == '\n') ++next;
        lines.push_back({content.substr(start, stop - start), start, next});
        start = next;
    }
    return lines;
}

std::string_view Trim(std::string_view text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

// The section name of a "[name]" line.
std::optional<std::string_view> SectionName(std::string_view line) {
    line = Trim(line);
    if (line.size() < 2 || line.front() != '[') return std::nullopt;
    const size_t close = line.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(1, close - 1));
}

std::optional<std::string_view> KeyName(std::string_view line) {
    const size_t equals = line.find('=');
    if (equals == std::string_view::npos) return std::nullopt;
    return Trim(line.substr(0, equals));
}

// A missing file is empty; one that is there but cannot be read (a folder, a named pipe, no
// read permission, far too long) gives nothing, so that reads fall back to the defaults and
// no write replaces it.
std::optional<std::string> ReadSettings(const std::string& path) {
    const FileHandle file = OpenFile(path, "rb");
    if (!file) return PathExists(path) ? std::nullopt : std::optional<std::string>("");
    FileBytes bytes;
    if (!ReadWholeFile(file.get(), kMaxSettingsBytes, bytes)) return std::nullopt;
    return std::string(bytes.View());
}

// A byte order mark at the start of a hand-edited file is not part of the first line.
std::string_view WithoutByteOrderMark(std::string_view content) {
    if (content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    return content;
}

std::optional<std::string> FindValue(std::string_view content, std::string_view section,
                                     std::string_view key) {
    bool inSection = false;
    for (const Line& line : SplitLines(WithoutByteOrderMark(content))) {
        if (const auto name = SectionName(line.text)) {
            inSection = SameIgnoringCase(*name, section);
            continue;
        }
        if (!inSection) continue;
        const auto name = KeyName(line.text);
        if (name && SameIgnoringCase(*name, key)) {
            std::string_view value = Trim(line.text.substr(line.text.find('=') + 1));
            if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
                value.back() == value.front()) {
                value = value.substr(1, value.size() - 2);
            }
            return std::string(value);
        }
    }
    return std::nullopt;
}

// Ends the last line of `text` unless it is ended: a CR on its own gets its LF.
void EndLine(std::string& text, std::string_view newline) {
    if (text.empty() || text.back() == '\n') return;
    if (text.back() == '\r') {
        text += '\n';
    } else {
        text += newline;
    }
}

// `content` with `entry` changed or added in `section`, every other line kept.
std::string WithKey(const std::string& content, std::string_view section,
                    const SettingsFile::KeyValue& entry) {
    const std::string_view newline = content.find("\r\n") != std::string::npos ? "\r\n" : "\n";
    std::string keyLine = std::string(entry.key) + "=" + std::string(entry.value);

    const std::string_view body = WithoutByteOrderMark(content);
    const size_t bodyStart = content.size() - body.size();
    std::optional<size_t> sectionEnd;  // where a new key of the section goes
    bool inSection = false;
    for (const Line& line : SplitLines(body)) {
        const size_t lineStart = bodyStart + line.start;
        if (const auto name = SectionName(line.text)) {
            if (inSection) break;
            inSection = SameIgnoringCase(*name, section);
            if (inSection) sectionEnd = bodyStart + line.end;
            continue;
        }
        if (!inSection) continue;
        const auto name = KeyName(line.text);
        if (name && SameIgnoringCase(*name, entry.key)) {
            std::string updated = content.substr(0, lineStart);
            updated += keyLine;
            updated += content.substr(lineStart + line.text.size());
            return updated;
        }
        if (!Trim(line.text).empty()) sectionEnd = bodyStart + line.end;
    }

    std::string updated;
    if (sectionEnd) {
        updated = content.substr(0, *sectionEnd);
        EndLine(updated, newline);
        updated += keyLine;
        updated += newline;
        updated += content.substr(*sectionEnd);
    } else {
        updated = content;
        EndLine(updated, newline);
        updated += '[';
        updated += section;
        updated += ']';
        updated += newline;
        updated += keyLine;
        updated += newline;
    }
    return updated;
}

}  // namespace

int LeadingNumber(std::string_view text) {
    size_t i = 0;
    while (i < text.size() && std::isspace(static_cast<unsigned char>(text[i]))) ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    long long value = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
        value = std::min<long long>(value * 10 + (text[i] - '0'), 1LL + INT_MAX);
    }
    if (negative) value = -value;
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

int SettingsFile::ReadInt(std::string_view section, std::string_view key, int defaultValue) const {
    const std::string content = ReadSettings(path_).value_or("");
    const auto value = FindValue(content, section, key);
    if (!value || value->empty()) return defaultValue;
    return LeadingNumber(*value);
}

std::string SettingsFile::ReadText(std::string_view section, std::string_view key,
                                   std::string_view defaultValue, size_t capacity) const {
    const std::string content = ReadSettings(path_).value_or("");
    std::string value = FindValue(content, section, key).value_or(std::string(defaultValue));
    if (capacity == 0) return {};
    if (value.size() > capacity - 1) value.resize(capacity - 1);
    return value;
}

bool SettingsFile::WriteText(std::string_view section, std::string_view key,
                             std::string_view value) const {
    return WriteTexts(section, {{key, value}});
}

bool SettingsFile::WriteTexts(std::string_view section,
                              std::initializer_list<KeyValue> values) const {
    for (const KeyValue& entry : values) {
        if (entry.value.find_first_of("\r\n") != std::string_view::npos) return false;
    }
    std::optional<std::string> content = ReadSettings(path_);
    if (!content) {
        if (onWriteFailure_) onWriteFailure_(path_);
        return false;
    }
    for (const KeyValue& entry : values) *content = WithKey(*content, section, entry);
    return Store(*content);
}

bool SettingsFile::Store(std::string_view content) const {
    // A settings file linked from elsewhere (a set of dotfiles) stays a link.
    if (WriteFileAtomically(LinkTarget(path_), content)) return true;
    if (onWriteFailure_) onWriteFailure_(path_);
    return false;
}

bool SettingsFile::WriteInt(std::string_view section, std::string_view key, int value) const {
    return WriteText(section, key, std::to_string(value));
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) ==
                      std::tolower(static_cast<unsigned char>(y));
           });
}
