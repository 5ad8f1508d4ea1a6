/*
 * Makes Japanese the default locale and installs Qt's own Japanese texts.
 */
#include "app/japanese_interface.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void UseJapaneseInterface(QApplication& application) {
    QLocale::setDefault(QLocale(QLocale::Japanese, QLocale::Japan));
    auto* translator = new QTranslator(&application);
    if (translator->load(QStringLiteral("qtbase_ja"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        // Reached only if the texts were loaded; otherwise just the locale changes.
        QApplication::installTranslator(translator);
    }
}
