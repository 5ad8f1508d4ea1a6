#pragma once

#include "ports/prompter.h"

class QWidget;

// Numbered messages as Qt message boxes captioned "Vextrona": the warning icon for boxes with
// an OK button, the question icon for Yes/No.
class QtPrompter : public Prompter {
  public:
    explicit QtPrompter(QWidget* owner) : owner_(owner) {}
    MessageAnswer Show(const MessageRequest& request) override;

  private:
    QWidget* owner_;
};
