#pragma once

#include <QObject>
#include <string>
#include <vector>

class QMimeData;
class QWidget;
class Workspace;

// Takes files dropped on a window to the workspace: a page is opened and photographs go into
// slots, as Open does; any other drop is refused while it is dragged over the window.
class FileDropTarget : public QObject {
    Q_OBJECT
  public:
    FileDropTarget(Workspace& workspace, QWidget* window);

    // The local files a drag carries, in its order.
    static std::vector<std::string> LocalFiles(const QMimeData* data);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    Workspace& workspace_;
};
