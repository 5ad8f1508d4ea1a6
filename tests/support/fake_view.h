/*
 * Stands in for the main window and its dialog controls in tests, with nothing drawn and no real
 * timer behind it. Calls from the engine end up in public fields, which a test can fill beforehand
 * and read afterwards. CreateController hands the workspace the view's own controls, so the test
 * sees through `controller` what the workspace does to them.
 */
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ports/dialog_controls.h"
#include "ports/messages.h"
#include "ports/view_host.h"
#include "workspace/workspace.h"

// Controls kept in maps; a text change calls `onTextChanged` as a real edit's notification.
class FakeControls : public DialogControls {
  public:
    // An id that was never set reads as empty text and is not added to the map.
    std::string Text(int id) const override {
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
    // The text is stored before the callback runs, so a handler that calls Text(id) reads the new
    // value. Setting the same text again notifies too.
    void SetText(int id, const std::string& text) override {
        texts[id] = text;
        if (onTextChanged) onTextChanged(id);
    }
    // An id that was never set reads as unchecked; the count test comes first because `at` throws
    // on a missing key.
    bool Checked(int id) const override { return checks.count(id) != 0 && checks.at(id); }
    void SetChecked(int id, bool checked) override { checks[id] = checked; }
    void Enable(int id, bool enabled) override { enabled_[id] = enabled; }
    // Controls start out enabled, the opposite default from Checked.
    bool Enabled(int id) const override { return enabled_.count(id) == 0 || enabled_.at(id); }
    void ShowWindow(bool shown) override { visible = shown; }
    // Stored inverted: Show(5, false) sets hidden[5] to true.
    void Show(int id, bool shown) override { hidden[id] = !shown; }
    void PostCloseRequest() override { ++closeRequests; }

    std::map<int, std::string> texts;
    std::map<int, bool> checks;
    std::map<int, bool> enabled_;
    bool visible = false;
    std::map<int, bool> hidden;
    int closeRequests = 0;
    std::function<void(int)> onTextChanged;
};

// Records what the engine asks of the main window.
class FakeView : public ViewHost {
  public:
    void Redraw() override { ++redraws; }
    void StartPollTimer(int periodMs) override {
        timerRunning = true;
        timerPeriodMs = periodMs;
    }
    void StopPollTimer() override { timerRunning = false; }
    void StartShotTimer(int milliseconds) override { shotTimers.push_back(milliseconds); }
    void PostCommand(int commandId) override { postedCommands.push_back(commandId); }
    void MakeTopmost() override { topmost = true; }
    // The view keeps ownership of the returned controls, so it must outlive their use.
    DialogControls* CreateController(Workspace& workspace) override {
        controllerCreated = true;
        workspace.InitController(&controller);
        return &controller;
    }
    // Just noted: the controls stay alive, and a test can still read their final state.
    void DestroyController() override { controllerDestroyed = true; }
    void ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) override {
        const std::vector<std::string_view> views(arguments.begin(), arguments.end());
        statusLines.push_back(FillMessageArguments(MessageText(messageId), views));
    }

    FakeControls controller;
    int redraws = 0;
    bool timerRunning = false;
    int timerPeriodMs = 0;
    bool topmost = false;
    bool controllerCreated = false;
    bool controllerDestroyed = false;
    std::vector<int> postedCommands;
    // The shot timers started, in order; the test runs them out itself.
    std::vector<int> shotTimers;
    std::vector<std::string> statusLines;
};
