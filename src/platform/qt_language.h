#pragma once

#include <QLocale>
#include <QTranslator>
#include <memory>
#include <vector>

#include "workspace/interface_language.h"

// Makes `language` the language of the run for as long as it lives: its locale, Qt's own
// texts (standard buttons, file dialogs), the windows' texts and the engine's messages.
// Made after the application object and before any window or message.
class InterfaceTranslation {
  public:
    explicit InterfaceTranslation(InterfaceLanguage language);
    ~InterfaceTranslation();
    InterfaceTranslation(const InterfaceTranslation&) = delete;
    InterfaceTranslation& operator=(const InterfaceTranslation&) = delete;

  private:
    void Install(std::unique_ptr<QTranslator> translator);

    QLocale previousLocale_;
    std::vector<std::unique_ptr<QTranslator>> translators_;
};
