#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>

// The settings file's name in the program's home.
inline constexpr std::string_view kSettingsFileName = "vextrona.ini";

// Whether two texts are the same but for the letter case of ASCII letters, as profile section
// and key names compare.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Key-by-key access to the settings file, with the semantics of profile files:
// sections and keys match without regard to case, a missing file or key gives the
// default, and a write changes or adds one KEY=value line and keeps every other line.
class SettingsFile {
  public:
    // Told the file's path when a write fails because the file cannot be read or written.
    using WriteFailure = std::function<void(const std::string& path)>;

    explicit SettingsFile(std::string path, WriteFailure onWriteFailure = {})
        : path_(std::move(path)), onWriteFailure_(std::move(onWriteFailure)) {}

    const std::string& Path() const { return path_; }

    // The value as a number: its leading decimal number (optional sign), 0 when it has
    // none; the default when the key is missing or its value is empty.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The value with surrounding blanks and one pair of enclosing quotes removed, cut to
    // `capacity` - 1 bytes as a buffer of `capacity` bytes would hold it.
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue, size_t capacity) const;
    // False when the file could not be written; the file then stays as it was. A file that
    // is a symbolic link stays one: its target is written.
    bool WriteText(std::string_view section, std::string_view key, std::string_view value) const;
    struct KeyValue {
        std::string_view key;
        std::string_view value;
    };
    // Several keys of one section in one write: all of them or, when one cannot be written
    // (a value holding a line end), none.
    bool WriteTexts(std::string_view section, std::initializer_list<KeyValue> values) const;
    bool WriteInt(std::string_view section, std::string_view key, int value) const;

  private:
    bool Store(std::string_view content) const;

    std::string path_;
    WriteFailure onWriteFailure_;
};

// The leading decimal number of `text` as the C library's atoi reads it: leading blanks
// skipped, an optional sign, then digits; 0 when there are none.
int LeadingNumber(std::string_view text);
