#pragma once

#include <string>

// What a file dropped on the window is to the program: a web page by its name (.htm .html
// .mht .mhtml), a photograph by its name (JPEG, PNG, TIFF, HEIF, RAW) or by its content,
// either only when it is a regular file.
enum class DroppedFile { kPicture, kPage, kOther };

DroppedFile KindOfDroppedFile(const std::string& path);
