#pragma once

#include <cstdio>
#include <string>
#include <vector>

#include "ports/view_host.h"

// The view of a run without windows: nothing to draw, and status-bar news printed in
// the interface's language as "vextrona: <text>". The camera's polling is driven by the command
// that waits for it.
class TextView : public ViewHost {
  public:
    explicit TextView(std::FILE* out) : out_(out) {}

    void Redraw() override {}
    void StartPollTimer(int) override {}
    void StopPollTimer() override {}
    // Nothing is shown, so nothing is held in view.
    void StartShotTimer(int) override {}
    void PostCommand(int) override {}
    void MakeTopmost() override {}
    DialogControls* CreateController(Workspace&) override { return nullptr; }
    void DestroyController() override {}
    void ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) override;

  private:
    std::FILE* out_;
};
