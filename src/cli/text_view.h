#pragma once

#include <cstdio>
#include <string>

#include "ports/view_host.h"

// The view of a run without windows: nothing to draw, and status-bar news printed as
// "vextrona: <text>". The camera's polling is driven by the command that waits for it.
class TextView : public ViewHost {
  public:
    explicit TextView(std::FILE* out) : out_(out) {}

    void Redraw() override {}
    void StartPollTimer(int) override {}
    void StopPollTimer() override {}
    void PostCommand(int) override {}
    void MakeTopmost() override {}
    DialogControls* CreateController(Workspace&) override { return nullptr; }
    void DestroyController() override {}
    void ShowStatusText(const std::string& text) override;

  private:
    std::FILE* out_;
};
