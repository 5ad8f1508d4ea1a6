/*
 * Stores the list as numbered string values in the shared user settings. Add builds on Entries: it
 * reads the stored list, reorders it in memory and writes every slot again, with a sync before
 * reading and after writing.
 */
#include "platform/qt_recent_pages.h"

#include <QSettings>
#include <QString>
#include <algorithm>

#include "platform/user_settings.h"

namespace {

constexpr int kEntries = 4;

QString Key(int n) {
    return QStringLiteral("Recent File List/File%1").arg(n);
}

}  // namespace

std::vector<std::string> QtRecentPages::Entries() const {
    QSettings& settings = UserSettings();
    settings.sync();
    std::vector<std::string> entries;
    for (int n = 1; n <= kEntries; ++n) {
        const QString value = settings.value(Key(n)).toString();
        // Empty or absent slots are skipped, so later entries move up.
        if (!value.isEmpty()) entries.push_back(value.toStdString());
    }
    return entries;
}

void QtRecentPages::Add(const std::string& path) {
    std::vector<std::string> entries = Entries();
    // With A, B, C, D stored, adding C gives C, A, B, D; adding E gives E, A, B, C.
    std::erase(entries, path);
    entries.insert(entries.begin(), path);
    entries.resize(std::min<size_t>(entries.size(), kEntries));
    QSettings& settings = UserSettings();
    for (int n = 1; n <= kEntries; ++n) {
        if (static_cast<size_t>(n) <= entries.size()) {
            settings.setValue(Key(n), QString::fromStdString(entries[static_cast<size_t>(n) - 1]));
        } else {
            // Clears slots beyond a short list, so no stale path stays behind.
            settings.remove(Key(n));
        }
    }
    settings.sync();
}
