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

// A fresh folder that is the program's home (VEXTRONA_HOME) for the lifetime of the object,
// with its capture folder unless asked to leave it out.
class ProgramHome : public TempFolder {
  public:
    explicit ProgramHome(bool withCaptureFolder = true);
    ~ProgramHome();
};
