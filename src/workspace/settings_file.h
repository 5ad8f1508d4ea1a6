#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// The settings file's name in the program's home.
inline constexpr std::string_view kSettingsFileName = "vextrona.ini";

// Whether two texts are the same but for the letter case of ASCII letters, as profile section
// and key names (and folder paths on the program's first platform) compare.
bool SameIgnoringCase(std::string_view a, std::string_view b);

// Key-by-key access to the settings file, with the semantics of profile files:
// sections and keys match without regard to case, a missing file or key gives the
// default, and a write changes or adds one KEY=value line and keeps every other line.
class SettingsFile {
  public:
    explicit SettingsFile(std::string path) : path_(std::move(path)) {}

    const std::string& Path() const { return path_; }

    // The value as a number: its leading decimal number (optional sign), 0 when it has
    // none; the default when the key is missing or its value is empty.
    int ReadInt(std::string_view section, std::string_view key, int defaultValue) const;
    // The value with surrounding blanks and one pair of enclosing quotes removed, cut to
    // `capacity` - 1 bytes as a buffer of `capacity` bytes would hold it.
    std::string ReadText(std::string_view section, std::string_view key,
                         std::string_view defaultValue, size_t capacity) const;
    // False when the file could not be written; the file then stays as it was.
    bool WriteText(std::string_view section, std::string_view key, std::string_view value) const;
    bool WriteInt(std::string_view section, std::string_view key, int value) const;

  private:
    std::string path_;
};

// The leading decimal number of `text` as the C library's atoi reads it: leading blanks
// skipped, an optional sign, then digits; 0 when there are none.
int LeadingNumber(std::string_view text);
