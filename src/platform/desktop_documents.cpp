#include "platform/desktop_documents.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

bool OpenWithDesktop(const std::string& target) {
    const QString text = QString::fromStdString(target);
    // An address names its scheme; anything else is a path, which must be there to be opened.
    const QUrl address(text, QUrl::StrictMode);
    const bool isAddress = address.isValid() && address.scheme().size() > 1;
    if (!isAddress && !QFileInfo(text).isFile()) return false;
    return QDesktopServices::openUrl(isAddress ? address : QUrl::fromLocalFile(text));
}
