#pragma once

#include <string>

// Opens a local document (which must exist) or an address with the desktop's program for it.
bool OpenWithDesktop(const std::string& target);
