#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// A whole decimal number, optionally signed; nothing for any other text or an overflow.
std::optional<int> ParseNumber(std::string_view text);
// `count` numbers separated by commas ("10,20,300,400"); nothing when any does not parse.
std::optional<std::vector<int>> ParseNumberList(std::string_view text, size_t count);

struct PixelSize {
    int width = 0;
    int height = 0;
};
// "WxH" with both above 0.
std::optional<PixelSize> ParsePixelSize(std::string_view text);

// The words of a command line after the command name: positional words and --options,
// with the values of the options that take one.
class CommandLine {
  public:
    // `valued` names the options that take a value, `flags` those that do not. False, with
    // `Error` set, for an unknown option or a missing value.
    bool Parse(const std::vector<std::string>& words, const std::vector<std::string>& valued,
               const std::vector<std::string>& flags);

    const std::vector<std::string>& Positional() const { return positional_; }
    std::optional<std::string> Value(std::string_view option) const;
    bool Has(std::string_view option) const;
    const std::string& Error() const { return error_; }

  private:
    std::vector<std::string> positional_;
    std::vector<std::pair<std::string, std::string>> options_;
    std::string error_;
};
