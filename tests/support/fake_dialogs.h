#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/dialogs.h"

class Workspace;

// Answers the choosers with `chosen` / `chosenFolder`, runs `settingsDialog` for the settings
// dialog, and records what it was asked.
class FakeDialogs : public Dialogs {
  public:
    struct FolderRequest {
        std::string title;
        std::string initialFolder;
    };

    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override {
        askedExtensions.push_back(defaultExtension);
        askedFilters.push_back(filters);
        return chosen;
    }
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& initialFolder) override {
        askedFolders.push_back({title, initialFolder});
        return chosenFolder;
    }
    void RunSettingsDialog(Workspace& workspace) override {
        ++settingsRuns;
        if (settingsDialog) settingsDialog(workspace);
    }

    std::optional<std::string> chosen;
    std::optional<std::string> chosenFolder;
    std::function<void(Workspace&)> settingsDialog;
    std::vector<std::string> askedExtensions;
    std::vector<std::vector<FileFilter>> askedFilters;
    std::vector<FolderRequest> askedFolders;
    int settingsRuns = 0;
};
