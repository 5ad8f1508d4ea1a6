#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/fake_recent_pages.h"
#include "support/fake_shell.h"
#include "support/fake_text_painter.h"
#include "support/fake_view.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

// A started-up workspace with a site folder for pages and a temporary folder in which it
// makes its private folder for the working page. The browser mode is -1 unless a test changes it.
class PageFixture : public ::testing::Test {
  protected:
    PageFixture() {
        ws.folders.TempFolder = temp.Path();
        ws.View = &view;
        ws.controller.ControllerWindow = &view.controller;
        ws.InitPictureSurfaces();
        ws.PrepareBrowser();
        ws.browser.UpdateBrowser = -1;
    }

    // Writes `page` as site/index.htm and loads it.
    bool Load(const std::string& page, bool startSession = false) {
        return ws.LoadPage(site.Write("index.htm", page), startSession);
    }
    // A file of the workspace's private folder.
    std::string Private(const std::string& name) const {
        return ws.browser.WorkingFolder.Path() + "/" + name;
    }
    std::string WorkingPage() const { return ReadAll(Private("Vextrona.htm")); }
    static std::string ReadAll(const std::string& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // The file URL of the site folder, as the working page writes it.
    // A drive path (Windows) takes a third slash, as in file:///C:/site/.
    std::string SiteUrl() const {
        return (site.Path().starts_with('/') ? "file://" : "file:///") + site.Path() + "/";
    }
    // Slot paths 0..SlotCount-1.
    std::vector<std::string> Slots() const {
        return {ws.openPage.SlotPaths.begin(),
                ws.openPage.SlotPaths.begin() + ws.openPage.SlotCount};
    }

    ProgramHome home;
    TempFolder site;
    TempFolder temp;
    FakePrompter prompter;
    FakeShell shell;
    FakeTextPainter painter;
    FakeRecentPages recent;
    FakeClock clock;
    FakeView view;
    Workspace ws{Ports{.prompter = &prompter,
                       .shell = &shell,
                       .textPainter = &painter,
                       .recentPages = &recent,
                       .clock = &clock}};
};
