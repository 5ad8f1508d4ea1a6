#include "cli/text_prompter.h"

MessageAnswer TextPrompter::Show(const MessageRequest& request) {
    std::fprintf(out_, "vextrona: %d: %s\n", request.id, request.text.c_str());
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
