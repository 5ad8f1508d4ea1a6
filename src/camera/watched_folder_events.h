#pragma once

#include <memory>
#include <string>
#include <vector>

// The files completed in one folder, from the system's file notifications (inotify on Linux,
// ReadDirectoryChangesW on Windows): a file closed after writing, or renamed or moved into
// the folder. Nothing is read from the files.
class FolderEvents {
  public:
    FolderEvents();
    ~FolderEvents();
    FolderEvents(const FolderEvents&) = delete;
    FolderEvents& operator=(const FolderEvents&) = delete;

    // Starts watching `folder`; false when it is no folder or cannot be watched.
    bool Start(const std::string& folder);
    void Stop();

    struct News {
        // Names in the folder, in the order they were completed.
        std::vector<std::string> completed;
        // The folder was removed or moved away: no more news will come.
        bool folderGone = false;
    };
    // What happened since the last call; returns at once.
    News Read();

  private:
    // The system's watch, none while stopped.
    struct Watch;
    std::unique_ptr<Watch> watch_;
};
