#include "cli/text_prompter.h"

MessageAnswer TextPrompter::Show(const MessageRequest& request) {
    // The English boxes of the Nikon module layer have no number.
    if (request.id == 0) {
        std::fprintf(out_, "vextrona: %s\n", request.text.c_str());
    } else {
        std::fprintf(out_, "vextrona: %d: %s\n", request.id, request.text.c_str());
    }
    switch (request.buttons) {
        case MessageButtons::Ok:
            return MessageAnswer::Ok;
        case MessageButtons::OkCancel:
            return answerYes_ ? MessageAnswer::Ok : MessageAnswer::Cancel;
        case MessageButtons::YesNo:
            return answerYes_ ? MessageAnswer::Yes : MessageAnswer::No;
    }
    return MessageAnswer::Cancel;
}
