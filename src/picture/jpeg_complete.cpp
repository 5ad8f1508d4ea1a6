#include "picture/jpeg_complete.h"

#include <cstring>

namespace {

constexpr unsigned char kMarker = 0xFF;
constexpr unsigned char kStartOfImage = 0xD8;
constexpr unsigned char kEndOfImage = 0xD9;
constexpr unsigned char kStartOfScan = 0xDA;

unsigned char At(std::string_view bytes, size_t index) {
    return static_cast<unsigned char>(bytes[index]);
}

// Markers that stand alone, without a length: restarts and TEM.
bool StandsAlone(unsigned char marker) {
    return (marker >= 0xD0 && marker <= 0xD7) || marker == 0x01;
}

// The position of the marker that ends the compressed data starting at `from`, or npos.
// Inside it a 0xFF is followed by a stuffed 0 or is a restart marker.
size_t EndOfScanData(std::string_view bytes, size_t from) {
    while (from < bytes.size()) {
        const void* found = std::memchr(bytes.data() + from, kMarker, bytes.size() - from);
        if (found == nullptr) return std::string_view::npos;
        const size_t at = static_cast<size_t>(static_cast<const char*>(found) - bytes.data());
        if (at + 1 >= bytes.size()) return std::string_view::npos;
        const unsigned char next = At(bytes, at + 1);
        if (next != 0 && next != kMarker && !StandsAlone(next)) return at;
        from = at + 1;
    }
    return std::string_view::npos;
}

}  // namespace

bool IsCompleteJpeg(std::string_view bytes) {
    if (bytes.size() < 4 || At(bytes, 0) != kMarker || At(bytes, 1) != kStartOfImage) {
        return false;
    }
    size_t at = 2;
    while (at < bytes.size()) {
        if (At(bytes, at) != kMarker) return false;
        // Any number of fill bytes may come before a marker.
        while (at < bytes.size() && At(bytes, at) == kMarker) ++at;
        if (at >= bytes.size()) return false;
        const unsigned char marker = At(bytes, at++);
        if (marker == kEndOfImage) return true;
        if (StandsAlone(marker)) continue;
        if (at + 2 > bytes.size()) return false;
        const size_t length = (size_t{At(bytes, at)} << 8) | At(bytes, at + 1);
        if (length < 2 || at + length > bytes.size()) return false;
        at += length;
        if (marker == kStartOfScan) {
            at = EndOfScanData(bytes, at);
            if (at == std::string_view::npos) return false;
        }
    }
    return false;
}
