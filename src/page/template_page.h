#pragma once

#include <string>
#include <string_view>

class WorkingPageWriter;

// The longest picture name pattern a template may set.
inline constexpr size_t kMaxPicturePattern = 31;

// `text` cut to at most `maxBytes` bytes, never inside a UTF-8 character.
std::string_view Utf8Prefix(std::string_view text, size_t maxBytes);

// The new page's file name without folder and extension, cut to 15 bytes, with every '%'
// doubled so that it stands for itself in a picture name pattern.
std::string PatternPrefix(std::string_view pagePath);

// Writes `block` once for each picture 1..`count`, its %s replaced by the picture's name
// made from `pattern`. Both are formats of FormatText.
void RepeatPictureBlock(WorkingPageWriter& page, int count, std::string_view block,
                        std::string_view pattern);

// Whether `name` may be copied beside the new page: a plain file name, not a path.
bool IsPlainFileName(std::string_view name);
