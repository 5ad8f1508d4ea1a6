#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "base/atomic_file.h"

// Writes the working page (or a new page) as text with CR LF line ends. The page appears at
// its path whole, at Commit, or not at all.
class WorkingPageWriter {
  public:
    // The working page is made again by every load, so by default it is not synced to the
    // disk; a page of the user's asks for kSynced.
    explicit WorkingPageWriter(
        std::string path, AtomicFile::Durability durability = AtomicFile::Durability::kUnsynced)
        : file_(std::move(path)), durability_(durability) {}

    bool Open() { return file_.Open(); }
    // Writes `text`, every LF as CR LF.
    void Write(std::string_view text);
    // Bytes written so far: the file offset of the next byte.
    long long Position() const { return position_; }
    // False when any write failed or the page could not be put in place.
    bool Commit() { return !failed_ && file_.Commit(durability_); }

  private:
    void Put(std::string_view bytes);

    AtomicFile file_;
    AtomicFile::Durability durability_;
    long long position_ = 0;
    bool failed_ = false;
};
