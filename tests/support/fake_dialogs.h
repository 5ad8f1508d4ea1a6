#pragma once

#include <optional>
#include <string>
#include <vector>

#include "ports/dialogs.h"

// Answers the file chooser with `chosen` and records what it was asked.
class FakeDialogs : public Dialogs {
  public:
    std::optional<std::string> ChooseFileToOpen(const std::string& defaultExtension,
                                                const std::vector<FileFilter>& filters) override {
        askedExtensions.push_back(defaultExtension);
        askedFilters.push_back(filters);
        return chosen;
    }

    std::optional<std::string> chosen;
    std::vector<std::string> askedExtensions;
    std::vector<std::vector<FileFilter>> askedFilters;
};
