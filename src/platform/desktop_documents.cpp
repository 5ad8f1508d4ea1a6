#include "platform/desktop_documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>
#include <QUrl>
#include <vector>

#include "platform/browser_program.h"

namespace {

// A local page goes to the browser as the program finds it: the desktop's own choice for
// pages may be this program, which would take the page for one to shoot.
bool OpenPageInBrowser(const QString& path) {
    const BrowserCommand command = FindBrowserCommand("");
    if (command.program.empty()) return false;
    const std::vector<std::string> arguments =
        BrowserArguments(command, QFileInfo(path).absoluteFilePath().toStdString(), "", false);
    QStringList list;
    for (size_t i = 1; i < arguments.size(); ++i) list << QString::fromStdString(arguments[i]);
    return QProcess::startDetached(QString::fromStdString(command.program), list);
}

bool IsPage(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    return suffix == QStringLiteral("htm") || suffix == QStringLiteral("html") ||
           suffix == QStringLiteral("xhtml") || suffix == QStringLiteral("shtml");
}

}  // namespace

bool OpenWithDesktop(const std::string& target) {
    const QString text = QString::fromStdString(target);
    // An address names its scheme; anything else is a path, which must be there to be opened.
    const QUrl address(text, QUrl::StrictMode);
    const bool isAddress = address.isValid() && address.scheme().size() > 1;
    if (!isAddress && !QFileInfo(text).isFile()) return false;
    if (!isAddress && IsPage(text)) return OpenPageInBrowser(text);
    return QDesktopServices::openUrl(isAddress ? address : QUrl::fromLocalFile(text));
}
