/*
 * Serves text from a block that Fill renews, with at_ and end_ bounding the unread bytes;
 * ReadPiece copies plain runs itself and leaves line ends to Next.
 */
#include "page/page_reader.h"

#include <algorithm>
#include <cstring>

bool PageReader::Fill() {
    at_ = 0;
    end_ = fread(block_.data(), 1, block_.size(), file_);
    return end_ > 0;
}

int PageReader::Next() {
    if (at_ == end_ && !Fill()) return EOF;
    const char c = block_[at_++];
    if (c != '\r') return static_cast<unsigned char>(c);
    // The LF of a pair may open the next block, so refill before looking; a CR that ends the file
    // stays a CR.
    if (at_ == end_ && !Fill()) return '\r';
    if (block_[at_] != '\n') return '\r';
    ++at_;
    return '\n';
}

bool PageReader::ReadPiece(std::string& buffer, size_t room) {
    if (room <= 1) return false;
    const size_t wanted = room - 1;
    size_t read = 0;
    while (read < wanted) {
        if (at_ == end_ && !Fill()) break;
        // Copy the run up to the next CR or LF in one piece.
        const char* run = block_.data() + at_;
        const size_t available = std::min(end_ - at_, wanted - read);
        const void* lineFeed = std::memchr(run, '\n', available);
        size_t length = lineFeed == nullptr ? available : static_cast<const char*>(lineFeed) - run;
        if (const void* carriageReturn = std::memchr(run, '\r', length)) {
            length = static_cast<const char*>(carriageReturn) - run;
        }
        buffer.append(run, length);
        at_ += length;
        read += length;
        // No line end in this run: either the room is used up or the block is, and the loop sorts
        // out which.
        if (read == wanted || length == available) continue;
        const int c = Next();
        buffer.push_back(static_cast<char>(c));
        ++read;
        if (c == '\n') break;
    }
    return read > 0;
}
