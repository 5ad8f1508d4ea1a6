#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

class Workspace;

// One entry of a file chooser's type list: its label and its name patterns ("*.jpg").
struct FileFilter {
    std::string label;
    std::vector<std::string> patterns;
};

// The entries of a filter text in the form "label|*.a;*.b|label|*.c||".
std::vector<FileFilter> ParseFileFilters(std::string_view text);

class Workspace;

// The program's modal dialogs and choosers.
class Dialogs {
  public:
    virtual ~Dialogs() = default;
    // An open-file chooser; the chosen file's full path, or nothing when cancelled.
    // `defaultExtension` (without '.') is added to a typed name that has none. An empty
    // `initialFolder` leaves the starting folder to the chooser.
    virtual std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                        const std::vector<FileFilter>& filters,
                                                        const std::string& initialFolder) = 0;
    // A save-file chooser that asks before an existing file is overwritten.
    virtual std::optional<std::string> ChooseFileToSave(const std::string& defaultExtension,
                                                        const std::vector<FileFilter>& filters) = 0;
    // The new-page dialog, run modally; true when it ended with OK.
    virtual bool RunNewPageDialog(Workspace& workspace) = 0;
    // The modal brightness and contrast dialog; its events reach the workspace's operations.
    virtual void RunRetouch(Workspace& workspace) = 0;
    // The modal trimming dialog.
    virtual void RunTrimming(Workspace& workspace) = 0;
    // A folder chooser titled `title` that starts at `initialFolder`; the chosen folder's
    // path, or nothing when cancelled.
    virtual std::optional<std::string> ChooseFolder(const std::string& title,
                                                    const std::string& initialFolder) = 0;
    // A list titled `title` to pick one of `entries` from; the index of the chosen entry,
    // or nothing when cancelled.
    virtual std::optional<size_t> ChooseFromList(const std::string& title,
                                                 const std::vector<std::string>& entries) = 0;
    // The settings dialog, run modally on `workspace`.
    virtual void RunSettingsDialog(Workspace& workspace) = 0;
};
