#include "platform/qt_prompter.h"

#include <QMessageBox>
#include <QString>

namespace {

QMessageBox::StandardButton ButtonFor(MessageAnswer answer) {
    switch (answer) {
        case MessageAnswer::Ok:
            return QMessageBox::Ok;
        case MessageAnswer::Cancel:
            return QMessageBox::Cancel;
        case MessageAnswer::Yes:
            return QMessageBox::Yes;
        case MessageAnswer::No:
            return QMessageBox::No;
    }
    return QMessageBox::NoButton;
}

MessageAnswer AnswerFor(int button) {
    switch (button) {
        case QMessageBox::Cancel:
            return MessageAnswer::Cancel;
        case QMessageBox::Yes:
            return MessageAnswer::Yes;
        case QMessageBox::No:
            return MessageAnswer::No;
        default:
            return MessageAnswer::Ok;
    }
}

}  // namespace

MessageAnswer QtPrompter::Show(const MessageRequest& request) {
    const bool question = request.buttons == MessageButtons::YesNo;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.buttons == MessageButtons::OkCancel)
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (question) buttons = QMessageBox::Yes | QMessageBox::No;

    const QMessageBox::Icon icon = question          ? QMessageBox::Question
                                   : request.id == 0 ? QMessageBox::NoIcon
                                                     : QMessageBox::Warning;
    QMessageBox box(icon, QStringLiteral("Vextrona"), QString::fromStdString(request.text), buttons,
                    owner_);
    const QMessageBox::StandardButton defaultButton = ButtonFor(request.defaultAnswer);
    if (buttons.testFlag(defaultButton)) box.setDefaultButton(defaultButton);
    return AnswerFor(box.exec());
}
