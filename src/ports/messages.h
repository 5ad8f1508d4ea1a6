#pragma once

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The program's message table: every text shown to the user by number, in UTF-8.
std::string_view MessageText(int id);

// The numbers of every message of the table, in the table's order.
std::vector<int> MessageIds();

// The text of message `id` with %1, %2, ... replaced by the arguments in order.
std::string FormatMessage(int id, std::initializer_list<std::string_view> args = {});

// `text` with %1, %2, ... replaced by the arguments in order; a marker without an argument goes.
std::string FillMessageArguments(std::string_view text, std::span<const std::string_view> args);
