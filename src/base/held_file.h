#pragma once

#include <string>

// Removes the file unless a writer still holds its lock (another run of the program writing
// now); a writer that was killed holds nothing. A link is removed, never followed.
void RemoveUnlessHeld(const std::string& path);
