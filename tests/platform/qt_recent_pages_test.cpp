/*
 * Adds pages to QtRecentPages and reads them back from the object and from the stored settings.
 */
#include "platform/qt_recent_pages.h"

#include <gtest/gtest.h>

#include <QSettings>

#include "support/temp_folder.h"

namespace {

TEST(QtRecentPagesTest, FourMostRecentFirstInTheRecentFileListGroup) {
    const TempFolder config;
    // Has to precede the first settings object, or the test would use the user's own settings.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope,
                       QString::fromStdString(config.Path()));
    QtRecentPages recent;
    // The second /c.htm moves to the front, and /a.htm, the oldest, falls out.
    for (const char* page : {"/a.htm", "/b.htm", "/c.htm", "/d.htm", "/e.htm", "/c.htm"}) {
        recent.Add(page);
    }
    EXPECT_EQ(recent.Entries(), (std::vector<std::string>{"/c.htm", "/e.htm", "/d.htm", "/b.htm"}));

    const QSettings stored(QSettings::NativeFormat, QSettings::UserScope,
                           "アプリケーション ウィザードで生成されたローカル アプリケーション",
                           "Vextrona");
    EXPECT_EQ(stored.value("Recent File List/File1").toString(), "/c.htm");
    EXPECT_EQ(stored.value("Recent File List/File4").toString(), "/b.htm");
}

}  // namespace
