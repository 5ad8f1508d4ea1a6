#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <variant>

// One argument of FormatText: a text for %s or a number for the integer conversions.
using FormatArgument = std::variant<std::string_view, long long>;

// printf-style formatting for patterns that may come from files (templates, name
// patterns): only %s, the integer conversions d i u o x X (flags "-+ #0", a width and a
// precision) and %% are conversions; each takes the next argument. Anything else, a
// conversion without an argument left or with one of the other kind, and widths or
// precisions above 4096 are copied as literal text.
std::string FormatText(std::string_view format, std::initializer_list<FormatArgument> arguments);
