/*
 * Turns a message box into one printed line and answers it at once from the flag set at
 * construction, so nothing waits for input.
 */
#include "cli/text_prompter.h"

#include <string>

#include "platform/message_translation.h"

MessageAnswer TextPrompter::Show(const MessageRequest& request) {
    const std::string text = TranslatedMessage(request);
    // The English boxes of the Nikon module layer have no number.
    if (request.id == 0) {
        std::fprintf(out_, "vextrona: %s\n", text.c_str());
    } else {
        std::fprintf(out_, "vextrona: %d: %s\n", request.id, text.c_str());
    }
    switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return answerYes_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return answerYes_ ? MessageAnswer::Yes : MessageAnswer::No;
    }
    // Reached only by a button value outside the three cases; it counts as a refusal.
    return MessageAnswer::Cancel;
}
