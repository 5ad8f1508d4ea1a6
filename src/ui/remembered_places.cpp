/*
 * Keeps window geometry in the user's settings under one key per window name, writing and reading
 * it in Qt's own saveGeometry format.
 */
#include "ui/remembered_places.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QWidget>

#include "platform/user_settings.h"

namespace {

QString Key(const char* name) {
    return QStringLiteral("Window Places/") + QString::fromLatin1(name);
}

}  // namespace

void RememberPlace(const QWidget& window, const char* name) {
    QSettings& settings = UserSettings();
    settings.setValue(Key(name), window.saveGeometry());
    // Writes at once instead of waiting for Qt's delayed save.
    settings.sync();
}

bool RestorePlace(QWidget& window, const char* name) {
    QSettings& settings = UserSettings();
    // Picks up changes another process has stored meanwhile.
    settings.sync();
    const QByteArray place = settings.value(Key(name)).toByteArray();
    return !place.isEmpty() && window.restoreGeometry(place);
}
