/*
 * Filters a window's drag events and asks the workspace at each stage whether it takes the files,
 * so the answer on entering, moving and dropping follows one rule. Accepted drops are opened later
 * from the event queue.
 */
#include "app/file_drop_target.h"

#include <QDragEnterEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QFile>
#include <QMimeData>
#include <QUrl>
#include <QWidget>

#include "workspace/workspace.h"

FileDropTarget::FileDropTarget(Workspace& workspace, QWidget* window)
    : QObject(window), workspace_(workspace) {
    window->setAcceptDrops(true);
    window->installEventFilter(this);
}

std::vector<std::string> FileDropTarget::LocalFiles(const QMimeData* data) {
    std::vector<std::string> files;
    if (data == nullptr) return files;
    for (const QUrl& url : data->urls()) {
        // Web addresses and other remote items are left out, so a mixed drag is judged by its
        // local files alone.
        if (url.isLocalFile()) files.push_back(QFile::encodeName(url.toLocalFile()).toStdString());
    }
    return files;
}

bool FileDropTarget::eventFilter(QObject* watched, QEvent* event) {
    const QEvent::Type type = event->type();
    if (type != QEvent::DragEnter && type != QEvent::DragMove && type != QEvent::Drop) {
        return QObject::eventFilter(watched, event);
    }
    // One cast serves all three types, because Qt derives the enter and move events from
    // QDropEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const std::vector<std::string> files = LocalFiles(drop->mimeData());
    if (!workspace_.TakesDroppedFiles(files)) {
        drop->ignore();
        // True ends the handling here, so the window itself never sees the drag.
        return true;
    }
    drop->acceptProposedAction();
    // The queued call holds its own copy of the list, as the event is gone by then.
    if (type == QEvent::Drop) {
        // The drag's source waits for the drop to end: the page's question and the import
        // run after it.
        QMetaObject::invokeMethod(
            this, [this, files] { workspace_.OpenDroppedFiles(files); }, Qt::QueuedConnection);
    }
    return true;
}
