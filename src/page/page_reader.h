#pragma once

#include <cstdio>
#include <string>
#include <vector>

// Reads a page as text, as the C library's text mode does on the program's home platform:
// every CR LF becomes LF; lines are taken as fgets takes them.
class PageReader {
  public:
    explicit PageReader(FILE* file) : file_(file), block_(64 * 1024) {}

    // Appends the next line, through its LF, to `buffer`, or at most `room` - 1 bytes of it
    // when it is longer. False, with nothing appended, at the end of the file or when
    // `room` leaves no space.
    bool ReadPiece(std::string& buffer, size_t room);

  private:
    bool Fill();
    // The next byte after the CR LF translation, or EOF.
    int Next();

    FILE* file_;
    std::vector<char> block_;
    size_t at_ = 0;
    size_t end_ = 0;
};
