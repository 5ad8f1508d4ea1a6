#pragma once

class QApplication;

// The program speaks Japanese whatever the system's language: Japanese locale and Qt's own
// Japanese texts (standard buttons of message boxes and dialogs).
void UseJapaneseInterface(QApplication& application);
