#pragma once

#include <string>
#include <vector>

enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

// One message box: a numbered message of the table, already formatted.
struct MessageRequest {
    // 0 for a plain box with a text of its own (the English boxes of the Nikon module layer).
    int id = 0;
    std::string text;
    MessageButtons buttons = MessageButtons::Ok;
    // The button that Enter chooses.
    MessageAnswer defaultAnswer = MessageAnswer::Ok;
    // What took the places of %1, %2, ... in `text`, so a window can put them into the
    // message in its own language.
    std::vector<std::string> arguments = {};
};

// Shows message boxes with the program's caption and returns the user's answer.
class Prompter {
  public:
    virtual ~Prompter() = default;
    virtual MessageAnswer Show(const MessageRequest& request) = 0;
};
