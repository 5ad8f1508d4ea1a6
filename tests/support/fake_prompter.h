#pragma once

#include <deque>
#include <vector>

#include "ports/prompter.h"

// Answers message boxes from a script and records every box it was shown.
class FakePrompter : public Prompter {
  public:
    MessageAnswer Show(const MessageRequest& request) override {
        shown.push_back(request);
        if (answers.empty()) return request.defaultAnswer;
        const MessageAnswer answer = answers.front();
        answers.pop_front();
        return answer;
    }

    std::vector<int> Ids() const {
        std::vector<int> ids;
        for (const MessageRequest& request : shown) ids.push_back(request.id);
        return ids;
    }

    std::deque<MessageAnswer> answers;
    std::vector<MessageRequest> shown;
};
