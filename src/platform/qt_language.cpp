/*
 * Sets the default locale and installs the translators for one language; destruction undoes both.
 * Install is the one way in: it gives a translator to the application and keeps it in
 * translators_, the list the destructor walks.
 */
#include "platform/qt_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>

#include "platform/english_messages.h"

InterfaceTranslation::InterfaceTranslation(InterfaceLanguage language) {
    const bool english = language == InterfaceLanguage::English;
    // previousLocale_ was default-constructed before this body ran, so it already holds the old
    // default locale.
    QLocale::setDefault(english ? QLocale(QLocale::English, QLocale::UnitedStates)
                                : QLocale(QLocale::Japanese, QLocale::Japan));
    auto qtTexts = std::make_unique<QTranslator>();
    if (qtTexts->load(english ? QStringLiteral("qtbase_en") : QStringLiteral("qtbase_ja"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        Install(std::move(qtTexts));
    }
    // Japanese is the language of the sources: only English needs translators of ours.
    if (!english) return;
    auto windowTexts = std::make_unique<QTranslator>();
    if (windowTexts->load(QStringLiteral(":/i18n/vextrona_en.qm"))) Install(std::move(windowTexts));
    // Qt asks the translator installed last first, so EnglishMessages comes before the window
    // texts and Qt's own.
    Install(std::make_unique<EnglishMessages>());
}

InterfaceTranslation::~InterfaceTranslation() {
    for (const std::unique_ptr<QTranslator>& translator : translators_) {
        QCoreApplication::removeTranslator(translator.get());
    }
    QLocale::setDefault(previousLocale_);
}

void InterfaceTranslation::Install(std::unique_ptr<QTranslator> translator) {
    // The application keeps only a raw pointer; ownership stays in translators_.
    QCoreApplication::installTranslator(translator.get());
    translators_.push_back(std::move(translator));
}
