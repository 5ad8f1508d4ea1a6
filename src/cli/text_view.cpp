/*
 * Prints each translated status message as a line, flushed so that buffering cannot delay it.
 */
#include "cli/text_view.h"

#include "platform/message_translation.h"

void TextView::ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) {
    std::fprintf(out_, "vextrona: %s\n", TranslatedMessage(messageId, arguments).c_str());
    std::fflush(out_);
}
