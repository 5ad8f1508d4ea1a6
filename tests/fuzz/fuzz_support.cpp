/*
 * Shared helpers of the fuzz targets: a filter for costly inputs, a scratch folder and a check
 * that aborts, which the fuzzer records as a crash.
 */
#include "fuzz_support.h"

#include <cstdio>
#include <cstdlib>

#include "support/temp_folder.h"

// Syncing to the disk is no part of what is fuzzed and would slow every write a hundredfold.
extern "C" int fsync(int) {
    return 0;
}

bool AnnouncesLargeJpeg(std::string_view bytes) {
    constexpr long kLargestPixels = 512 * 512;
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(bytes[i]); };
    // The furthest byte read is i + 8, so inputs under nine bytes skip the loop.
    for (size_t i = 0; i + 8 < bytes.size(); ++i) {
        const unsigned marker = byte(i + 1);
        // C4, C8 and CC lie in the range but are not frame headers.
        const bool frame = byte(i) == 0xFF && marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 &&
                           marker != 0xC8 && marker != 0xCC;
        if (!frame) continue;
        const long height = byte(i + 5) << 8 | byte(i + 6);
        const long width = byte(i + 7) << 8 | byte(i + 8);
        if (height * width > kLargestPixels) return true;
    }
    return false;
}

const std::string& ScratchFolder() {
    // Created on the first call and destroyed at normal exit.
    static const TempFolder folder;
    return folder.Path();
}

void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "expectation failed: %s\n", what);
    std::abort();
}
