#pragma once

#include <initializer_list>
#include <string_view>

#include "ports/prompter.h"

struct Ports;

// Shows the numbered messages of the table through the prompter of the ports. The prompter is
// looked up at each message, so that one put in its place later is the one asked.
class Messenger {
  public:
    explicit Messenger(const Ports& ports) : ports_(ports) {}

    // Shows message `id` with the program's caption; without a prompter the default answer.
    MessageAnswer Tell(int id, MessageButtons buttons = MessageButtons::Ok,
                       std::initializer_list<std::string_view> args = {},
                       MessageAnswer defaultAnswer = MessageAnswer::Ok) const;

  private:
    const Ports& ports_;
};
