#pragma once

#include <optional>
#include <string_view>

class SettingsFile;

// The language of the windows and messages. Japanese is the program's own; English is a
// translation of it.
enum class InterfaceLanguage { Japanese, English };

// The section and key of the settings file that keep the user's choice.
inline constexpr std::string_view kLanguageSection = "INTERFACE";
inline constexpr std::string_view kLanguageKey = "LANGUAGE";

// "ja" or "en" in either letter case; nothing for any other word.
std::optional<InterfaceLanguage> LanguageNamed(std::string_view name);
// The word of the settings file and the command line for `language`.
std::string_view LanguageName(InterfaceLanguage language);

// The stored choice: Japanese unless the settings file names English.
InterfaceLanguage StoredLanguage(const SettingsFile& settings);
