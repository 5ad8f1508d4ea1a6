/*
 * Converts one character at a time to UTF-8 through an iconv handle opened once in the constructor
 * and closed in the destructor if opening succeeded. Callers ask Works() before Convert(), whose
 * result is a view into the state's own buffer and holds only until the next call.
 */
#include <iconv.h>

#include <array>

#include "page/character_converter.h"

struct CharacterConverter::State {
    iconv_t handle;
    std::array<char, 16> buffer{};
};

CharacterConverter::CharacterConverter(PageEncoding encoding)
    : state_(std::make_unique<State>(
          State{iconv_open("UTF-8", encoding == PageEncoding::kShiftJis ? "CP932" : "EUC-JP")})) {}

CharacterConverter::~CharacterConverter() {
    if (Works()) iconv_close(state_->handle);
}

bool CharacterConverter::Works() const {
    return state_->handle != reinterpret_cast<iconv_t>(-1);
}

std::string_view CharacterConverter::Convert(std::string_view character) {
    char* in = const_cast<char*>(character.data());
    size_t inLeft = character.size();
    char* out = state_->buffer.data();
    size_t outLeft = state_->buffer.size();
    if (iconv(state_->handle, &in, &inLeft, &out, &outLeft) == static_cast<size_t>(-1) ||
        inLeft != 0) {
        // A failed call can leave the handle in the middle of a sequence; the null arguments put
        // it back to its initial state for the next character.
        iconv(state_->handle, nullptr, nullptr, nullptr, nullptr);
        return {};
    }
    return {state_->buffer.data(), state_->buffer.size() - outLeft};
}
