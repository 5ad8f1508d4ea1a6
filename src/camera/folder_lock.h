#pragma once

#include <cstdint>
#include <string>

// An exclusive lock on a folder for the time that a session claims a stamp in it, so that
// two sessions never both find the same stamp free.
class FolderLock {
  public:
    explicit FolderLock(const std::string& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

  private:
    // The folder's descriptor on Linux, a named mutex's handle on Windows; -1 when none.
    intptr_t held_ = -1;
};
