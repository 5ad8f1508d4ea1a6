#pragma once

#include <QString>
#include <string>
#include <string_view>
#include <vector>

#include "ports/prompter.h"

// The engine's texts in the interface's language. The engine's table holds the Japanese
// originals; the installed translators give the others, looked up by the Japanese text.

// The text of a message as the engine hands it over (the title of a chooser).
QString TranslatedMessageText(std::string_view text);
// Message `id` with %1, %2, ... as they are.
QString MessageTemplate(int id);
// Message `id` with its arguments in place.
std::string TranslatedMessage(int id, const std::vector<std::string>& arguments);
// The text of a message box: a numbered one translated, one without a number or without a
// translation as it came.
std::string TranslatedMessage(const MessageRequest& request);
// A label the engine names files and cameras with.
QString TranslatedEngineText(std::string_view text);
