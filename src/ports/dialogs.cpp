/*
 * Splits a filter text by consuming it from the front: TakeField cuts off a label, then its
 * patterns, which are split again at semicolons.
 */
#include "ports/dialogs.h"

namespace {

// The next '|'-separated field of `text`, removed from it.
std::string_view TakeField(std::string_view& text) {
    const size_t bar = text.find('|');
    const std::string_view field = text.substr(0, bar);
    // Without a further bar the field is the whole rest, and the text becomes empty, which ends
    // the caller's loop.
    text.remove_prefix(bar == std::string_view::npos ? text.size() : bar + 1);
    return field;
}

}  // namespace

std::vector<FileFilter> ParseFileFilters(std::string_view text) {
    std::vector<FileFilter> filters;
    while (!text.empty()) {
        const std::string_view label = TakeField(text);
        // The closing "||" ends here: after "B|*.c||" gives B and *.c, the remaining "|" yields an
        // empty label.
        if (label.empty()) break;
        std::string_view patterns = TakeField(text);
        FileFilter filter{std::string(label), {}};
        while (!patterns.empty()) {
            const size_t semicolon = patterns.find(';');
            const std::string_view pattern = patterns.substr(0, semicolon);
            if (!pattern.empty()) filter.patterns.emplace_back(pattern);
            patterns.remove_prefix(semicolon == std::string_view::npos ? patterns.size()
                                                                       : semicolon + 1);
        }
        filters.push_back(std::move(filter));
    }
    return filters;
}
