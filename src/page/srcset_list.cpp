/*
 * Splits a srcset value into candidates in one forward pass. Each round skips separators, takes
 * the URL up to white space and, unless that URL ended in a comma, reads descriptors up to the
 * next comma outside parentheses. A candidate holds offsets into the value, so it has meaning only
 * together with that same text.
 */
#include "page/srcset_list.h"

#include <cstdlib>
#include <string>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Reads a descriptor such as "640w" or "1.5x" into the candidate; others are ignored.
void ReadDescriptor(std::string_view descriptor, SrcsetCandidate& candidate) {
    if (descriptor.size() < 2) return;
    const std::string number(descriptor.substr(0, descriptor.size() - 1));
    char* end = nullptr;
    const double value = std::strtod(number.c_str(), &end);
    // The whole text before the unit must be a number, so "12abw" is ignored. Written as !(value >
    // 0), the test refuses NaN too.
    if (end != number.c_str() + number.size() || !(value > 0)) return;
    if (descriptor.back() == 'w') candidate.width = value;
    if (descriptor.back() == 'x') candidate.density = value;
}

}  // namespace

std::vector<SrcsetCandidate> ParseSrcset(std::string_view value) {
    std::vector<SrcsetCandidate> candidates;
    size_t at = 0;
    while (at < value.size()) {
        while (at < value.size() && (IsSpace(value[at]) || value[at] == ',')) ++at;
        if (at == value.size()) break;
        SrcsetCandidate candidate;
        candidate.start = at;
        while (at < value.size() && !IsSpace(value[at])) ++at;
        size_t end = at;
        bool descriptorsFollow = true;
        // Only a comma at the URL's end separates: "a.jpg, b.jpg" gives two candidates,
        // "a.jpg,b.jpg 2x" a single one.
        if (value[end - 1] == ',') {
            descriptorsFollow = false;
            while (end > candidate.start && value[end - 1] == ',') --end;
        }
        candidate.length = end - candidate.start;
        if (descriptorsFollow) {
            // Descriptors up to the next comma; a parenthesis may hold commas.
            int depth = 0;
            size_t word = std::string_view::npos;
            for (; at <= value.size(); ++at) {
                // One step past the end counts as a comma, so that a last descriptor such as "2x"
                // is still read.
                const char c = at < value.size() ? value[at] : ',';
                if (c == '(') ++depth;
                if (c == ')' && depth > 0) --depth;
                const bool ends = (c == ',' && depth == 0) || IsSpace(c);
                if (!ends && word == std::string_view::npos) word = at;
                if (ends && word != std::string_view::npos) {
                    ReadDescriptor(value.substr(word, at - word), candidate);
                    word = std::string_view::npos;
                }
                if (c == ',' && depth == 0) break;
            }
            ++at;
        }
        if (candidate.length > 0) candidates.push_back(candidate);
    }
    return candidates;
}
