#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ports/shell.h"

// A system with a scripted browser program; records every start and close in order.
class FakeShell : public Shell {
  public:
    struct Start {
        std::string program;
        std::string document;
        std::string profileFolder;
    };

    std::string FindHtmlProgram(std::string_view configured) override {
        configuredPrograms.emplace_back(configured);
        return program;
    }
    bool StartBrowser(const std::string& startedProgram, const std::string& document,
                      const std::string& profileFolder) override {
        starts.push_back({startedProgram, document, profileFolder});
        events.emplace_back("start");
        recorded = startSucceeds;
        return startSucceeds;
    }
    void CloseBrowser() override {
        events.emplace_back("close");
        recorded = false;
    }
    bool BrowserRecorded() const override { return recorded; }
    bool InternetExplorerRunning() const override {
        if (internetExplorerChecks > 0) --internetExplorerChecks;
        return internetExplorerChecks > 0 || internetExplorerRunning;
    }
    bool OpenDocument(const std::string& target) override {
        opened.push_back(target);
        events.emplace_back("open");
        return openSucceeds;
    }
    bool BrowserRunning() override {
        if (!running) recorded = false;
        return recorded;
    }
    bool FollowsPage(const std::string& followingProgram) const override {
        return followingProgram == program && follows;
    }

    // What the system answers.
    std::string program = "/usr/bin/browser";
    bool startSucceeds = true;
    bool internetExplorerRunning = false;
    // While above 1, the next checks report a window (counting down, so it is closed later).
    mutable int internetExplorerChecks = 0;
    bool openSucceeds = true;
    // The browser program reloads the page itself; a recorded browser is still running.
    bool follows = false;
    bool running = true;

    // What the engine asked.
    std::vector<std::string> configuredPrograms;
    std::vector<Start> starts;
    std::vector<std::string> opened;
    std::vector<std::string> events;
    bool recorded = false;
};
