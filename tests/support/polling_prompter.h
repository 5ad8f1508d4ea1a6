#pragma once

#include "support/fake_prompter.h"
#include "workspace/workspace.h"

// Runs the polling timer from inside every box, as the message loop of a box does.
class PollingPrompter : public FakePrompter {
  public:
    explicit PollingPrompter(Workspace& workspace) : ws_(workspace) {}
    MessageAnswer Show(const MessageRequest& request) override {
        ws_.PollCamera();
        return FakePrompter::Show(request);
    }

  private:
    Workspace& ws_;
};
