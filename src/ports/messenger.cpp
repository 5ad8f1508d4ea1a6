/*
 * Packs a message number, its formatted text and its arguments into one request and returns the
 * prompter's answer.
 */
#include "ports/messenger.h"

#include <string>
#include <vector>

#include "ports/messages.h"
#include "ports/ports.h"

MessageAnswer Messenger::Tell(int id, MessageButtons buttons,
                              std::initializer_list<std::string_view> args,
                              MessageAnswer defaultAnswer) const {
    if (ports_.prompter == nullptr) return defaultAnswer;
    // The arguments are copied into strings, so the request does not depend on the caller's views.
    return ports_.prompter->Show({id, FormatMessage(id, args), buttons, defaultAnswer,
                                  std::vector<std::string>(args.begin(), args.end())});
}
