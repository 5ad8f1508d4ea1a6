#include "page/page_reader.h"

bool PageReader::Fill() {
    at_ = 0;
    end_ = fread(block_.data(), 1, block_.size(), file_);
    return end_ > 0;
}

int PageReader::Next() {
    if (at_ == end_ && !Fill()) return EOF;
    const char c = block_[at_++];
    if (c != '\r') return static_cast<unsigned char>(c);
    if (at_ == end_ && !Fill()) return '\r';
    if (block_[at_] != '\n') return '\r';
    ++at_;
    return '\n';
}

bool PageReader::ReadPiece(std::string& buffer, size_t room) {
    if (room <= 1) return false;
    size_t read = 0;
    while (read + 1 < room) {
        const int c = Next();
        if (c == EOF) break;
        buffer.push_back(static_cast<char>(c));
        ++read;
        if (c == '\n') break;
    }
    return read > 0;
}
