#pragma once

#include <string>
#include <vector>

// The file names of pictures 1 to `count` of a numbered series whose first picture's
// path is `firstPath`: the number replaces the part between the file name's last '_' and
// its extension, keeping that part's length as the digit count. A file name without '_'
// numbers the digits at the end of its stem (four appended digits when there are none).
// A name without an extension gets ".jpg".
std::vector<std::string> PlaceholderNames(const std::string& firstPath, int count);
