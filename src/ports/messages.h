#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

// The program's message table: every text shown to the user by number, in UTF-8.
std::string_view MessageText(int id);

// The text of message `id` with %1, %2, ... replaced by the arguments in order.
std::string FormatMessage(int id, std::initializer_list<std::string_view> args = {});
