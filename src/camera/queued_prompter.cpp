/*
 * Passes boxes from the camera's thread on, or keeps them while held; one mutex guards both the
 * flag and the list.
 */
#include "camera/queued_prompter.h"

MessageAnswer QueuedPrompter::Show(const MessageRequest& request) {
    {
        const std::lock_guard lock(mutex_);
        if (holding_) {
            held_.push_back(request);
            return request.defaultAnswer;
        }
    }
    // Called after the lock is released, so `post_` may itself use this prompter.
    post_(request);
    return request.defaultAnswer;
}

void QueuedPrompter::Hold() {
    const std::lock_guard lock(mutex_);
    holding_ = true;
}

std::vector<MessageRequest> QueuedPrompter::Release() {
    const std::lock_guard lock(mutex_);
    holding_ = false;
    std::vector<MessageRequest> held;
    held.swap(held_);
    return held;
}
