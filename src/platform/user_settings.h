#pragma once

class QSettings;

// The user's native Qt settings of the program: organisation
// "アプリケーション ウィザードで生成されたローカル アプリケーション", application "Vextrona".
QSettings& UserSettings();
