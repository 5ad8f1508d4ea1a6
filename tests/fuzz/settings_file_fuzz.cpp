// Reads and writes of arbitrary keys on a settings file of arbitrary bytes. A write of a plain
// key and value must read back, and must leave every other key as it was.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <fstream>

#include "base/settings_file.h"
#include "fuzz_support.h"

namespace {

// A name or value that a profile file holds as it is: no line end, no blanks or quotes at
// its ends, and for names no '=' or brackets.
bool Plain(std::string_view text, bool name) {
    if (text.empty()) return !name;
    if (text.find_first_of(name ? "\r\n=[]" : "\r\n") != std::string_view::npos) return false;
    const auto blank = [](char c) { return c == ' ' || c == '\t'; };
    if (blank(text.front()) || blank(text.back())) return false;
    return text.front() != '"' && text.front() != '\'';
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string section = input.ConsumeRandomLengthString(16);
    const std::string key = input.ConsumeRandomLengthString(16);
    const std::string value = input.ConsumeRandomLengthString(32);
    const std::string otherSection = input.ConsumeRandomLengthString(16);
    const std::string otherKey = input.ConsumeRandomLengthString(16);
    const size_t capacity = input.ConsumeIntegralInRange<size_t>(0, 300);
    const std::string content = input.ConsumeRemainingBytesAsString();

    const std::string path = JoinPath(ScratchFolder(), "vextrona.ini");
    std::ofstream(path, std::ios::binary | std::ios::trunc) << content;
    const SettingsFile settings(path);

    const std::string other = settings.ReadText(otherSection, otherKey, "\x01", 1024);
    settings.ReadInt(section, key, 7);
    Expect(
        settings.ReadText(section, key, "", capacity).size() + 1 <= std::max<size_t>(capacity, 1),
        "a text fits its buffer");

    const bool written = settings.WriteText(section, key, value);
    // A line end in a value would split its line: such a value is refused.
    Expect(written == (value.find_first_of("\r\n") == std::string::npos),
           "a settings file in a writable folder is written");
    if (!Plain(section, true) || !Plain(key, true) || !Plain(value, false)) return 0;
    Expect(settings.ReadText(section, key, "\x01", 1024) == value, "a written key reads back");
    const bool sameKey = SameIgnoringCase(section, otherSection) && SameIgnoringCase(key, otherKey);
    if (!sameKey) {
        Expect(settings.ReadText(otherSection, otherKey, "\x01", 1024) == other,
               "a write keeps every other key");
    }
    return 0;
}
