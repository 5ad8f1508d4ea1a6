#pragma once

#include <memory>
#include <string_view>

#include "page/page_encoding.h"

// Turns single characters of a Japanese legacy encoding into UTF-8, with the system's own
// tables (iconv on Linux, the code pages on Windows).
class CharacterConverter {
  public:
    explicit CharacterConverter(PageEncoding encoding);
    ~CharacterConverter();
    CharacterConverter(const CharacterConverter&) = delete;
    CharacterConverter& operator=(const CharacterConverter&) = delete;

    bool Works() const;
    // One character in UTF-8, or empty when the encoding has no such character.
    std::string_view Convert(std::string_view character);

  private:
    struct State;
    std::unique_ptr<State> state_;
};
