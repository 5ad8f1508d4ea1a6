#pragma once

#include <string_view>

// Whether `bytes` hold a whole JPEG stream: the start marker, every segment whole, and the
// end marker after the compressed data. Nothing is decoded, so it costs a scan of the bytes;
// a file cut off while it was written or copied is told from a whole one.
bool IsCompleteJpeg(std::string_view bytes);
