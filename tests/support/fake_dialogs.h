#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/dialogs.h"

// Answers the file chooser with `chosen` and records what it was asked; the editing dialogs
// run the scripts given, which play the user's part on the workspace.
class FakeDialogs : public Dialogs {
  public:
    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override {
        askedExtensions.push_back(defaultExtension);
        askedFilters.push_back(filters);
        return chosen;
    }
    void RunRetouch(Workspace& workspace) override {
        ++retouchRuns;
        if (retouch) retouch(workspace);
    }
    void RunTrimming(Workspace& workspace) override {
        ++trimmingRuns;
        if (trimming) trimming(workspace);
    }

    std::optional<std::string> chosen;
    std::vector<std::string> askedExtensions;
    std::vector<std::vector<FileFilter>> askedFilters;
    std::function<void(Workspace&)> retouch;
    std::function<void(Workspace&)> trimming;
    int retouchRuns = 0;
    int trimmingRuns = 0;
};
