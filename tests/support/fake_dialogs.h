/*
 * Replaces the modal dialogs with prepared answers. A test fills the answers and scripts before it
 * acts, the engine's calls append what they asked to vectors or raise a counter, and the test
 * compares those afterwards. Nothing here clears the records, so a test that acts twice finds both
 * calls, in order.
 */
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "ports/dialogs.h"

// Answers the choosers from scripts and records what they were asked. The open chooser takes
// its answers from `openAnswers` first, then answers `chosen`; the save chooser answers
// `saveAs`, the folder chooser `chosenFolder`, the list `chosenEntry`. The new-page dialog
// runs `newPageDialog` (Cancel without one); the editing and settings dialogs run the scripts
// given, which play the user's part on the workspace.
class FakeDialogs : public Dialogs {
  public:
    struct FolderRequest {
        std::string title;
        std::string initialFolder;
    };
    struct ListRequest {
        std::string title;
        std::vector<std::string> entries;
    };

    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters,
                                                const std::string& initialFolder) override {
        askedExtensions.push_back(defaultExtension);
        askedFilters.push_back(filters);
        askedFolders.push_back(initialFolder);
        // An empty queue falls back to `chosen`, but an empty optional inside the queue is an
        // answer of its own: with nullopt and then a.bmp queued, the first call is cancelled and
        // the second gets a.bmp.
        if (openAnswers.empty()) return chosen;
        std::optional<std::string> answer = openAnswers.front();
        openAnswers.pop_front();
        return answer;
    }
    std::optional<std::string> ChooseFileToSave(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override {
        askedSaveExtensions.push_back(defaultExtension);
        // The open chooser records its filters here too, so the entries stand in call order across
        // both choosers and an index need not match one in `askedSaveExtensions`.
        askedFilters.push_back(filters);
        return saveAs;
    }
    std::optional<std::string> ChooseFolder(const std::string& title,
                                            const std::string& initialFolder) override {
        askedFolderChoosers.push_back({title, initialFolder});
        return chosenFolder;
    }
    std::optional<size_t> ChooseFromList(const std::string& title,
                                         const std::vector<std::string>& entries) override {
        askedLists.push_back({title, entries});
        // An index into `entries` that is not checked against its size; nullopt answers as if
        // nothing was picked.
        return chosenEntry;
    }
    void RunSettingsDialog(Workspace& workspace) override {
        // Counted before the script runs, so a script can tell its first run from a later one, and
        // a run without a script is counted as well.
        ++settingsRuns;
        if (settingsDialog) settingsDialog(workspace);
    }
    bool RunNewPageDialog(Workspace& workspace) override {
        ++newPageDialogs;
        return newPageDialog ? newPageDialog(workspace) : false;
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
    std::deque<std::optional<std::string>> openAnswers;
    std::optional<std::string> saveAs;
    std::function<bool(Workspace&)> newPageDialog;
    std::vector<std::string> askedExtensions;
    std::vector<std::string> askedSaveExtensions;
    std::vector<std::vector<FileFilter>> askedFilters;
    std::vector<std::string> askedFolders;
    std::optional<std::string> chosenFolder;
    std::vector<FolderRequest> askedFolderChoosers;
    std::optional<size_t> chosenEntry;
    std::vector<ListRequest> askedLists;
    std::function<void(Workspace&)> settingsDialog;
    int settingsRuns = 0;
    int newPageDialogs = 0;
    std::function<void(Workspace&)> retouch;
    std::function<void(Workspace&)> trimming;
    int retouchRuns = 0;
    int trimmingRuns = 0;
};
