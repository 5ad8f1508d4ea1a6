#pragma once

#include <functional>
#include <mutex>
#include <vector>

#include "ports/prompter.h"

// The boxes a camera thread shows, handed to the window's thread. While held (during an
// opening the window waits for) they are kept for Release; otherwise each goes to `post`
// at once. A box shown here never waits for an answer: it answers its default button.
class QueuedPrompter : public Prompter {
  public:
    explicit QueuedPrompter(std::function<void(MessageRequest)> post) : post_(std::move(post)) {}

    MessageAnswer Show(const MessageRequest& request) override;
    void Hold();
    // The boxes kept since Hold, in order; from now on each is posted.
    std::vector<MessageRequest> Release();

  private:
    std::function<void(MessageRequest)> post_;
    std::mutex mutex_;
    bool holding_ = false;
    std::vector<MessageRequest> held_;
};
