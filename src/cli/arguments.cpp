/*
 * Parses command-line words and the numbers inside them, answering nullopt or false for malformed
 * input. The list and size parsers build on ParseNumber and share its strictness.
 * CommandLine::Parse must run first: it fills the name-value pairs that Value and Has search.
 */
#include "cli/arguments.h"

#include <algorithm>
#include <charconv>

std::optional<int> ParseNumber(std::string_view text) {
    // from_chars accepts a minus sign but no plus, so one leading plus is dropped here.
    if (!text.empty() && text.front() == '+') text.remove_prefix(1);
    int value = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, value);
    // The stop check rejects trailing text: "12px" stops at the p. A number too large for int sets
    // error.
    if (text.empty() || error != std::errc() || stop != end) return std::nullopt;
    return value;
}

std::optional<std::vector<int>> ParseNumberList(std::string_view text, size_t count) {
    std::vector<int> numbers;
    while (true) {
        const size_t comma = text.find(',');
        // Without a comma, npos makes substr take the rest. An empty part fails, so "1,,2" and
        // "1,2," are both refused.
        const std::optional<int> number = ParseNumber(text.substr(0, comma));
        if (!number) return std::nullopt;
        numbers.push_back(*number);
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

std::optional<PixelSize> ParsePixelSize(std::string_view text) {
    const size_t cross = text.find_first_of("xX");
    if (cross == std::string_view::npos) return std::nullopt;
    const std::optional<int> width = ParseNumber(text.substr(0, cross));
    const std::optional<int> height = ParseNumber(text.substr(cross + 1));
    if (!width || !height || *width <= 0 || *height <= 0) return std::nullopt;
    return PixelSize{*width, *height};
}

bool CommandLine::Parse(const std::vector<std::string>& words,
                        const std::vector<std::string>& valued,
                        const std::vector<std::string>& flags) {
    const auto listed = [](const std::vector<std::string>& names, const std::string& word) {
        return std::find(names.begin(), names.end(), word) != names.end();
    };
    for (size_t i = 0; i < words.size(); ++i) {
        const std::string& word = words[i];
        // Words such as "-5" or "-" count as positional; a leading "--" marks an option.
        if (word.size() < 2 || word.compare(0, 2, "--") != 0) {
            positional_.push_back(word);
        } else if (listed(flags, word)) {
            options_.emplace_back(word, "");
        } else if (!listed(valued, word)) {
            error_ = "unknown option " + word;
            return false;
        } else if (i + 1 == words.size()) {
            error_ = word + " needs a value";
            return false;
        } else {
            // The next word is taken as it is, even if it starts with "--"; the increment keeps it
            // from being parsed again.
            options_.emplace_back(word, words[++i]);
        }
    }
    return true;
}

std::optional<std::string> CommandLine::Value(std::string_view option) const {
    for (const auto& [name, value] : options_) {
        // A repeated option yields its first value.
        if (name == option) return value;
    }
    return std::nullopt;
}

bool CommandLine::Has(std::string_view option) const {
    return Value(option).has_value();
}
