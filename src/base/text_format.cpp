/*
 * Expands printf-like patterns without handing them to the C library. FormatText copies the
 * literal stretches, lets ParseConversion read what follows each '%', and spends one argument per
 * accepted conversion. FormatInteger builds the digits of a number, a text is only cut to its
 * precision, and both end in Pad, which brings them to the width.
 */
#include "base/text_format.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

// Keeps the number being read far from int overflow and stops a pattern from asking for a huge
// fill.
constexpr int kMaxField = 4096;

struct Conversion {
    bool leftAlign = false;
    bool plus = false;
    bool space = false;
    bool alternate = false;
    bool zeroPad = false;
    int width = 0;
    std::optional<int> precision;
    char kind = 0;
    size_t length = 0;  // characters of the conversion in the format, '%' included
};

// Moves `at` past the digits. Without digits the result is 0, so "%d" has width 0 and "%.d"
// precision 0; nothing is returned only when the number exceeds kMaxField.
std::optional<int> ReadNumber(std::string_view format, size_t& at) {
    int value = 0;
    const size_t start = at;
    while (at < format.size() && format[at] >= '0' && format[at] <= '9') {
        value = value * 10 + (format[at] - '0');
        if (value > kMaxField) return std::nullopt;
        ++at;
    }
    if (at == start) return 0;
    return value;
}

// The conversion that starts at the '%' at `start`, or nothing when it is not one we accept.
std::optional<Conversion> ParseConversion(std::string_view format, size_t start) {
    Conversion c;
    size_t at = start + 1;
    // Flags may repeat and come in any order. A zero here is a flag, not part of the width: "%05d"
    // sets zeroPad and leaves 5 for the width.
    for (; at < format.size(); ++at) {
        const char flag = format[at];
        if (flag == '-') {
            c.leftAlign = true;
        } else if (flag == '+') {
            c.plus = true;
        } else if (flag == ' ') {
            c.space = true;
        } else if (flag == '#') {
            c.alternate = true;
        } else if (flag == '0') {
            c.zeroPad = true;
        } else {
            break;
        }
    }
    const std::optional<int> width = ReadNumber(format, at);
    if (!width) return std::nullopt;
    c.width = *width;
    if (at < format.size() && format[at] == '.') {
        ++at;
        c.precision = ReadNumber(format, at);
        if (!c.precision) return std::nullopt;
    }
    if (at >= format.size()) return std::nullopt;
    c.kind = format[at];
    // Length modifiers end up here too, so "%ld" is refused at its 'l'.
    if (std::string_view("sdiuoxX").find(c.kind) == std::string_view::npos) return std::nullopt;
    c.length = at + 1 - start;
    return c;
}

// `signLength` is how many leading characters of `body` the zeros must follow: "-5" with "%04d"
// has 1 and becomes "-005". Left alignment wins over zero padding.
std::string Pad(std::string body, const Conversion& c, size_t signLength) {
    const size_t width = static_cast<size_t>(c.width);
    if (body.size() >= width) return body;
    const size_t fill = width - body.size();
    if (c.leftAlign) return body + std::string(fill, ' ');
    // Zeros go between the sign or base prefix and the digits; a precision turns them off.
    if (c.zeroPad && c.kind != 's' && !c.precision) {
        return body.insert(signLength, fill, '0');
    }
    return std::string(fill, ' ') + body;
}

std::string FormatInteger(long long value, const Conversion& c) {
    const bool isSigned = c.kind == 'd' || c.kind == 'i';
    uint64_t magnitude = 0;
    std::string sign;
    if (isSigned) {
        // Negating as unsigned also gives the right magnitude for the smallest long long, whose
        // signed negation would overflow.
        magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
        if (value < 0) {
            sign = "-";
        } else if (c.plus) {
            sign = "+";
        } else if (c.space) {
            sign = " ";
        }
    } else {
        // As printf reads a negative int for an unsigned conversion.
        magnitude = static_cast<uint32_t>(value);
    }
    const unsigned base = c.kind == 'o' ? 8 : (c.kind == 'x' || c.kind == 'X') ? 16 : 10;
    const char* digits = c.kind == 'X' ? "0123456789ABCDEF" : "0123456789abcdef";
    std::string text;
    // Digits come out lowest first, hence the reversal. Zero produces none: the default precision
    // of 1 turns it into "0", while an explicit precision of 0 leaves it empty.
    for (uint64_t rest = magnitude; rest != 0; rest /= base) text.push_back(digits[rest % base]);
    std::reverse(text.begin(), text.end());
    const size_t precision = c.precision ? static_cast<size_t>(*c.precision) : 1;
    if (text.size() < precision) text.insert(0, precision - text.size(), '0');
    if (c.alternate && magnitude != 0) {
        if (base == 16) sign += c.kind == 'X' ? "0X" : "0x";
        // A zero added by the precision already serves as the octal prefix: 8 gives "010" for both
        // "%#o" and "%#.3o".
        if (base == 8 && text.front() != '0') text.insert(0, 1, '0');
    }
    return Pad(sign + text, c, sign.size());
}

}  // namespace

std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments) {
    std::string out;
    const FormatArgument* next = arguments.begin();
    size_t at = 0;
    while (at < format.size()) {
        const size_t percent = format.find('%', at);
        // Without a further '%', `percent` is npos and the oversized count makes substr take all
        // that remains.
        out.append(format.substr(at, percent - at));
        if (percent == std::string_view::npos) break;
        if (percent + 1 < format.size() && format[percent + 1] == '%') {
            out.push_back('%');
            at = percent + 2;
            continue;
        }
        const std::optional<Conversion> c = ParseConversion(format, percent);
        // Only the '%' is copied and scanning resumes right behind it, so "%5q" gives "%" now and
        // "5q" on the next pass.
        if (!c || next == arguments.end()) {
            out.push_back('%');
            at = percent + 1;
            continue;
        }
        const bool wantsText = c->kind == 's';
        if (wantsText != std::holds_alternative<std::string_view>(*next)) {
            // The argument is used up, as printf would, so later conversions keep their own.
            out.append(format.substr(percent, c->length));
            ++next;
            at = percent + c->length;
            continue;
        }
        if (wantsText) {
            std::string_view text = std::get<std::string_view>(*next);
            // The precision counts bytes, not characters.
            if (c->precision) text = text.substr(0, static_cast<size_t>(*c->precision));
            out += Pad(std::string(text), *c, 0);
        } else {
            out += FormatInteger(std::get<long long>(*next), *c);
        }
        ++next;
        at = percent + c->length;
    }
    return out;
}
