#pragma once

#include <string>

// What a file dropped on the window is to the program, by its name: a JPEG photograph
// (.jpg .jpeg .jpe .jfif) or a web page (.htm .html .mht .mhtml), either only when it is a
// regular file.
enum class DroppedFile { kPicture, kPage, kOther };

DroppedFile KindOfDroppedFile(const std::string& path);
