/*
 * Creates the settings object on the first call; every caller shares that one instance.
 */
#include "platform/user_settings.h"

#include <QSettings>
#include <QString>

QSettings& UserSettings() {
    static QSettings settings(
        QSettings::NativeFormat, QSettings::UserScope,
        QStringLiteral("アプリケーション ウィザードで生成されたローカル アプリケーション"),
        QStringLiteral("Vextrona"));
    return settings;
}
