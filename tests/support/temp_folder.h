#pragma once

#include <string>
#include <string_view>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
  public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::string& Path() const { return path_; }
    std::string File(std::string_view name) const;
    // Writes `content` to the named file and returns its path.
    std::string Write(std::string_view name, std::string_view content) const;
    std::string Read(std::string_view name) const;

  private:
    std::string path_;
};

// Makes `folder` the program's home for the lifetime of the object (VEXTRONA_HOME).
class ScopedHome {
  public:
    explicit ScopedHome(const std::string& folder);
    ~ScopedHome();
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;
};
