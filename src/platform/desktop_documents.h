#pragma once

#include <string>

// Opens a local document (which must exist) or an address with the desktop's program for
// it; a local page opens in the browser the program finds for its preview, started as the
// user's own.
bool OpenWithDesktop(const std::string& target);
