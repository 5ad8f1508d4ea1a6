#include "workspace/interface_language.h"

#include <string>

#include "base/settings_file.h"

namespace {

// Room for the longest name and a character more, so a longer value is not taken for one.
constexpr size_t kNameCapacity = 4;

}  // namespace

std::optional<InterfaceLanguage> LanguageNamed(std::string_view name) {
    if (SameIgnoringCase(name, "ja")) return InterfaceLanguage::Japanese;
    if (SameIgnoringCase(name, "en")) return InterfaceLanguage::English;
    return std::nullopt;
}

std::string_view LanguageName(InterfaceLanguage language) {
    return language == InterfaceLanguage::English ? "en" : "ja";
}

InterfaceLanguage StoredLanguage(const SettingsFile& settings) {
    const std::string name = settings.ReadText(kLanguageSection, kLanguageKey, "", kNameCapacity);
    return LanguageNamed(name).value_or(InterfaceLanguage::Japanese);
}
