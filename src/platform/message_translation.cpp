/*
 * Looks the engine's Japanese texts up with Qt's translators, under the context "messages" or
 * "engine", and fills in arguments only after translation, since the lookup needs the text with
 * its %1 markers intact.
 */
#include "platform/message_translation.h"

#include <QByteArray>
#include <QCoreApplication>
#include <string>

#include "ports/messages.h"

QString TranslatedMessageText(std::string_view text) {
    // The copy supplies the terminating null that translate needs and a string_view does not
    // promise.
    const std::string japanese(text);
    return QCoreApplication::translate("messages", japanese.c_str());
}

QString MessageTemplate(int id) {
    return TranslatedMessageText(MessageText(id));
}

std::string TranslatedMessage(int id, const std::vector<std::string>& arguments) {
    const QByteArray text = MessageTemplate(id).toUtf8();
    const std::vector<std::string_view> views(arguments.begin(), arguments.end());
    return FillMessageArguments(
        std::string_view(text.constData(), static_cast<size_t>(text.size())), views);
}

std::string TranslatedMessage(const MessageRequest& request) {
    // Untranslated, the box keeps the text the engine formatted.
    if (request.id == 0 || MessageTemplate(request.id).toStdString() == MessageText(request.id)) {
        return request.text;
    }
    return TranslatedMessage(request.id, request.arguments);
}

QString TranslatedEngineText(std::string_view text) {
    const std::string japanese(text);
    return QCoreApplication::translate("engine", japanese.c_str());
}
