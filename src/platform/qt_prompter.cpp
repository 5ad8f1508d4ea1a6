#include "platform/qt_prompter.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QMessageBox>
#include <QString>
#include <QWidget>
#include <QWindow>

#include "platform/message_translation.h"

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

// How long a box waits for its owner to come on the screen.
constexpr int kPlacementWaitMs = 2000;

// A box centres itself on its owner: while the owner is not on the screen yet (a message of
// the start-up), it would stand in the screen's corner instead.
void PutOnScreen(QWidget* owner) {
    QWidget* window = owner != nullptr ? owner->window() : nullptr;
    if (window == nullptr || window->isVisible()) return;
    window->show();
    // The window manager places the window before it is exposed.
    const QDeadlineTimer deadline(kPlacementWaitMs);
    while (!deadline.hasExpired() && window->windowHandle() != nullptr &&
           !window->windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents, 50);
    }
}

}  // namespace

MessageAnswer QtPrompter::Show(const MessageRequest& request) {
    const bool question = request.buttons == MessageButtons::YesNo;
    QMessageBox::StandardButtons buttons = QMessageBox::Ok;
    if (request.buttons == MessageButtons::OkCancel)
        buttons = QMessageBox::Ok | QMessageBox::Cancel;
    if (question) buttons = QMessageBox::Yes | QMessageBox::No;

    PutOnScreen(owner_);
    const QMessageBox::Icon icon = question          ? QMessageBox::Question
                                   : request.id == 0 ? QMessageBox::NoIcon
                                                     : QMessageBox::Warning;
    QMessageBox box(icon, QStringLiteral("Vextrona"),
                    QString::fromStdString(TranslatedMessage(request)), buttons, owner_);
    const QMessageBox::StandardButton defaultButton = ButtonFor(request.defaultAnswer);
    if (buttons.testFlag(defaultButton)) box.setDefaultButton(defaultButton);
    return AnswerFor(box.exec());
}
