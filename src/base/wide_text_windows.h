#pragma once

#include <string>

// Paths and texts are UTF-8 inside the program and UTF-16 at every Windows call.
std::wstring WideText(const std::string& utf8);
std::string Utf8Text(const std::wstring& wide);
