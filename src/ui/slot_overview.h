#pragma once

#include <QImage>
#include <QThreadPool>
#include <QTimer>
#include <QWidget>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "picture/thumbnail.h"
#include "workspace/workspace.h"

class QListWidget;

// The slot overview: a tool window with a thumbnail of every slot of the open page, marked
// shot, placeholder and edited. The current slot is the selected one; choosing another makes
// it current. Thumbnails are decoded on worker threads and kept while their file stays the
// same, so that a page of hundreds of slots never holds the window up.
class SlotOverview : public QWidget {
    Q_OBJECT
  public:
    // The thumbnails' box: the default slot size, 480 x 360, at the JPEG library's 1/8.
    static constexpr int kThumbnailWidth = 60;
    static constexpr int kThumbnailHeight = 45;
    // An item's role that is true once it shows the thumbnail of its file as it is now.
    static constexpr int kThumbnailReadyRole = Qt::UserRole;

    SlotOverview(Workspace& workspace, QWidget* parent);
    ~SlotOverview() override;

    QListWidget* List() const { return list_; }

  public slots:
    // The workspace changed its page, a slot picture or the current slot: the overview
    // follows once the program is idle.
    void ScheduleRefresh();

  protected:
    void showEvent(QShowEvent* event) override;

  private:
    struct Thumbnail {
        PictureVersion version;
        // Null when the picture could not be read.
        QImage image;
    };
    // What an item shows, so that only the items that changed are drawn again, and the
    // version of its picture file that the last refresh saw.
    struct Shown {
        std::optional<PictureVersion> version;
        qint64 image = 0;
        bool ready = false;
        SlotMark mark;
    };

    void Refresh();
    void ShowSlot(int slot, const QImage& image, bool ready, const SlotMark& mark);
    void Decode(const std::string& path, const PictureVersion& version);
    void Decoded(const std::string& path, const PictureVersion& version, const QImage& image);
    // Keeps the thumbnails of the open page's pictures only.
    void ForgetOtherPictures();

    Workspace& workspace_;
    QListWidget* list_;
    QTimer refreshTimer_;
    std::map<std::string, Thumbnail> thumbnails_;
    // The pictures being decoded, with the version asked for.
    std::map<std::string, PictureVersion> decoding_;
    std::vector<Shown> shown_;
    // The slots that show each picture file (a page may show one file twice).
    std::map<std::string, std::vector<int>> slotsOfPicture_;
    bool updating_ = false;
    QThreadPool decoders_;
};
