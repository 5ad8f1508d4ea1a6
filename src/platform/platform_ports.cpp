/*
 * Fills a Ports with pointers to members of this object, so the result must not outlive it; the
 * dialogs come from the caller.
 */
#include "platform/platform_ports.h"

PlatformPorts::PlatformPorts(QWidget* owner) : prompter_(owner) {}

Ports PlatformPorts::Get(Dialogs* dialogs, Prompter* prompter) {
    Ports ports;
    ports.prompter = prompter != nullptr ? prompter : &prompter_;
    ports.shell = &shell_;
    ports.textPainter = &textPainter_;
    ports.recentPages = &recentPages_;
    ports.dialogs = dialogs;
    ports.windowQueue = &windowQueue_;
    return ports;
}
