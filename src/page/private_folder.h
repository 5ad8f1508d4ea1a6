#pragma once

#include <string>

// A folder of the user's own for the files the program hands to its browser: the working
// page, the state script the page runs and the browser's profile. Made fresh for each
// running program, so that no other user can place or read these files and two windows
// never share them; removed with everything in it when the object goes. While the program
// runs it holds a lock on a file in the folder: a folder whose lock is free was left by a
// run that was killed, and the next start removes it.
class PrivateFolder {
  public:
    PrivateFolder() = default;
    ~PrivateFolder() { Remove(); }
    PrivateFolder(const PrivateFolder&) = delete;
    PrivateFolder& operator=(const PrivateFolder&) = delete;

    // Makes a new folder of mode 0700 under $XDG_RUNTIME_DIR when that is the user's own,
    // else in `tempFolder`; false when none could be made. A folder made before is kept.
    bool Make(const std::string& tempFolder);
    // Whether the folder is still the user's own folder, and not a link to one.
    bool IsPrivate() const;
    // Removes the folder with everything in it.
    void Remove();
    // Empty until the folder is made.
    const std::string& Path() const { return path_; }

  private:
    std::string path_;
    int lock_ = -1;
};
