/*
 * Converts one character at a time to UTF-8 in two steps, from the code page to UTF-16 and from
 * there into the state's buffer. The returned view points into that buffer, so the next Convert()
 * overwrites it. An empty view means that one of the steps failed.
 */
#include <windows.h>

#include <array>

#include "page/character_converter.h"

namespace {

constexpr UINT kShiftJisCodePage = 932;
constexpr UINT kEucJpCodePage = 20932;

}  // namespace

struct CharacterConverter::State {
    UINT codePage;
    std::array<char, 16> buffer{};
};

CharacterConverter::CharacterConverter(PageEncoding encoding)
    : state_(std::make_unique<State>(
          State{encoding == PageEncoding::kShiftJis ? kShiftJisCodePage : kEucJpCodePage})) {}

CharacterConverter::~CharacterConverter() = default;

bool CharacterConverter::Works() const {
    return IsValidCodePage(state_->codePage) != 0;
}

std::string_view CharacterConverter::Convert(std::string_view character) {
    // A character of these encodings is at most one surrogate pair in UTF-16.
    std::array<wchar_t, 4> wide{};
    // The flag makes an invalid sequence fail with 0 instead of yielding a substitute character;
    // an empty input gives 0 as well.
    const int units = MultiByteToWideChar(state_->codePage, MB_ERR_INVALID_CHARS, character.data(),
                                          static_cast<int>(character.size()), wide.data(),
                                          static_cast<int>(wide.size()));
    if (units <= 0) return {};
    // Passing the unit count instead of -1 keeps a terminating null out of the result.
    const int bytes =
        WideCharToMultiByte(CP_UTF8, 0, wide.data(), units, state_->buffer.data(),
                            static_cast<int>(state_->buffer.size()), nullptr, nullptr);
    if (bytes <= 0) return {};
    return {state_->buffer.data(), static_cast<size_t>(bytes)};
}
