#pragma once

#include <cstdio>

#include "ports/prompter.h"

// Message boxes as lines on standard error in the interface's language:
// "vextrona: <number>: <text>", or
// "vextrona: <text>" for a box without a number. A question is
// answered No (or Cancel) unless the user said yes to every question beforehand.
class TextPrompter : public Prompter {
  public:
    TextPrompter(std::FILE* out, bool answerYes) : out_(out), answerYes_(answerYes) {}

    MessageAnswer Show(const MessageRequest& request) override;

  private:
    std::FILE* out_;
    bool answerYes_;
};
