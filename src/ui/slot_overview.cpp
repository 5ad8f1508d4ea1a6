/*
 * Lists the page's slots as marked thumbnails and moves the workspace to the slot the user
 * selects. Refresh matches the list to the workspace, reuses cached thumbnails and gives new or
 * changed files to a small thread pool. A decoder posts its image back to Decoded, which caches it
 * and redraws the slots that show the file. The list and the maps are touched only on the window's
 * thread, so they need no lock. ScheduleRefresh merges repeated requests into one Refresh.
 */
#include "ui/slot_overview.h"

#include <QListWidget>
#include <QPainter>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>
#include <iterator>
#include <optional>

#include "ui/accessible_text.h"

namespace {

constexpr int kFrame = 2;
constexpr QSize kInitialSize(460, 300);
constexpr QSize kCell(84, 80);
// Two decoders fill a page of hundreds of slots in a fraction of a second and leave the
// other cores to the window and the camera.
constexpr int kDecoders = 2;
const QColor kShotFrame(0x2e, 0x7d, 0x32);
const QColor kPlaceholderFrame(0x9e, 0x9e, 0x9e);
const QColor kEditedCorner(0xef, 0x6c, 0x00);
const QColor kInViewFrame(0x15, 0x65, 0xc0);

QImage ToImage(const PictureSurface& picture) {
    // The rows are stored bottom row first.
    const QImage rows(picture.pixels.data(), picture.width, picture.height,
                      static_cast<qsizetype>(picture.Stride()), QImage::Format_BGR888);
    // mirrored() also gives the result its own pixels, which it needs because `rows` only borrows
    // those of `picture`, and a decoder's surface is gone when its task ends.
    return rows.mirrored();
}

// The thumbnail centred in a frame of the mark's colour, with a corner for an edit.
QIcon MarkedIcon(const QImage& image, const SlotMark& mark) {
    QPixmap canvas(SlotOverview::kThumbnailWidth + 2 * kFrame,
                   SlotOverview::kThumbnailHeight + 2 * kFrame);
    // The frame has room for one colour, so being in view takes precedence over shot and
    // placeholder; the item's text still names both.
    canvas.fill(mark.inView ? kInViewFrame : (mark.shot ? kShotFrame : kPlaceholderFrame));
    QPainter painter(&canvas);
    const QRect inside(kFrame, kFrame, SlotOverview::kThumbnailWidth,
                       SlotOverview::kThumbnailHeight);
    painter.fillRect(inside, Qt::white);
    if (!image.isNull()) {
        QRect at(QPoint(), image.size());
        at.moveCenter(inside.center());
        painter.drawImage(at, image);
    }
    if (mark.edited) {
        // The triangle is measured from the canvas edge and painted last, so it stays visible even
        // when a thumbnail fills the whole inside.
        const int corner = SlotOverview::kThumbnailHeight / 3;
        const QPoint points[] = {
            {canvas.width() - corner, 0}, {canvas.width(), 0}, {canvas.width(), corner}};
        painter.setPen(Qt::NoPen);
        painter.setBrush(kEditedCorner);
        painter.drawPolygon(points, 3);
    }
    painter.end();
    return QIcon(canvas);
}

QString ShortMarks(const SlotMark& mark) {
    const QString marks =
        mark.shot ? (mark.edited ? SlotOverview::tr("撮影 編集") : SlotOverview::tr("撮影"))
                  : (mark.edited ? SlotOverview::tr("仮 編集") : SlotOverview::tr("仮"));
    return mark.inView ? marks + SlotOverview::tr(" 表示中") : marks;
}

QString LongMarks(int number, const SlotMark& mark) {
    QString text = SlotOverview::tr("画像 %1: %2")
                       .arg(number)
                       .arg(mark.shot ? SlotOverview::tr("撮影済み") : SlotOverview::tr("仮画像"));
    if (mark.edited) text += SlotOverview::tr("、編集済み");
    if (mark.inView) text += SlotOverview::tr("、撮った写真を表示中");
    return text;
}

}  // namespace

SlotOverview::SlotOverview(Workspace& workspace, QWidget* parent)
    : QWidget(parent, Qt::Tool), workspace_(workspace), list_(new QListWidget(this)) {
    setWindowTitle(tr("スロット一覧"));
    resize(kInitialSize);
    list_->setViewMode(QListView::IconMode);
    list_->setMovement(QListView::Static);
    list_->setResizeMode(QListView::Adjust);
    list_->setWrapping(true);
    // Lets the view measure one item for all of them, which relies on MarkedIcon making every
    // canvas the same size, with or without an image.
    list_->setUniformItemSizes(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setIconSize(QSize(kThumbnailWidth + 2 * kFrame, kThumbnailHeight + 2 * kFrame));
    list_->setGridSize(kCell);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(list_);
    Describe(list_, tr("スロット一覧"),
             tr("ページの画像スロットの縮小画像です。選ぶとその画像に移ります"));
    Describe(list_->verticalScrollBar(), tr("スロット一覧のスクロール"),
             tr("スロット一覧を上下に動かします"));
    Describe(list_->horizontalScrollBar(), tr("スロット一覧のスクロール"),
             tr("スロット一覧を左右に動かします"));

    decoders_.setMaxThreadCount(kDecoders);
    refreshTimer_.setSingleShot(true);
    // A timer of 0 ms fires once the pending events are handled, so a burst of requests in one
    // turn costs a single Refresh.
    refreshTimer_.setInterval(0);
    connect(&refreshTimer_, &QTimer::timeout, this, &SlotOverview::Refresh);
    connect(list_, &QListWidget::currentRowChanged, this, [this](int row) {
        // Refresh changes rows and the current row itself; updating_ keeps those changes from
        // being taken for a selection by the user. The row is -1 when no item is current.
        if (!updating_ && row >= 0) workspace_.GoToSlot(row);
    });
}

SlotOverview::~SlotOverview() {
    // A decoder still running posts to this window; none may be left to do so.
    decoders_.clear();
    // clear() drops the decodes that have not started, so this waits only for those already
    // running, two at most. Results already posted are discarded by Qt along with this object.
    decoders_.waitForDone();
}

void SlotOverview::ScheduleRefresh() {
    // A hidden overview catches up when it is shown.
    if (isVisible() && !refreshTimer_.isActive()) refreshTimer_.start();
}

void SlotOverview::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    ScheduleRefresh();
}

void SlotOverview::Refresh() {
    updating_ = true;
    // The smaller of the two counts keeps every index below valid: with five slots but three
    // paths, three items are shown.
    const int count = std::min(workspace_.openPage.SlotCount,
                               static_cast<int>(workspace_.openPage.SlotPaths.size()));
    while (list_->count() > count) delete list_->takeItem(list_->count() - 1);
    while (list_->count() < count) list_->addItem(new QListWidgetItem());
    // Entries of slots that remain are kept, since ShowSlot compares against them to skip drawing.
    shown_.resize(static_cast<size_t>(count));
    slotsOfPicture_.clear();
    for (int slot = 0; slot < count; ++slot) {
        const std::string& path = workspace_.openPage.SlotPaths[static_cast<size_t>(slot)];
        // Several slots may show the same file. If slots 2 and 5 do, the entry holds both, and a
        // single decode serves them.
        slotsOfPicture_[path].push_back(slot);
        const std::optional<PictureVersion> version = PictureVersionOf(path);
        const auto known = thumbnails_.find(path);
        const bool current =
            known != thumbnails_.end() && version && known->second.version == *version;
        // `known` stays valid after this call, because Decode changes only decoding_ and its
        // result reaches thumbnails_ later, through the event loop. A file without a version is
        // not decoded: its slot is drawn blank and counts as ready.
        if (version && !current) Decode(path, *version);
        shown_[static_cast<size_t>(slot)].version = version;
        // A picture being decoded again shows its earlier thumbnail meanwhile.
        ShowSlot(slot, known != thumbnails_.end() && version ? known->second.image : QImage(),
                 current || !version, workspace_.SlotMarkOf(slot));
    }
    if (count > 0 && list_->currentRow() != workspace_.openPage.CurrentSlot) {
        list_->setCurrentRow(workspace_.openPage.CurrentSlot);
    }
    // Must follow the loop, which fills slotsOfPicture_; run before it, this would empty the whole
    // cache.
    ForgetOtherPictures();
    updating_ = false;
}

void SlotOverview::ShowSlot(int slot, const QImage& image, bool ready, const SlotMark& mark) {
    Shown& shown = shown_[static_cast<size_t>(slot)];
    QListWidgetItem* item = list_->item(slot);
    // Copies of a QImage share its cache key, so an unchanged cached thumbnail compares equal and
    // the icon is not painted again. An empty text marks a new item, which has to be drawn even if
    // its blank image and marks equal the defaults.
    const bool same = !item->text().isEmpty() && shown.image == image.cacheKey() &&
                      shown.ready == ready && shown.mark.shot == mark.shot &&
                      shown.mark.edited == mark.edited && shown.mark.inView == mark.inView;
    if (same) return;
    shown.image = image.cacheKey();
    shown.ready = ready;
    shown.mark = mark;
    item->setIcon(MarkedIcon(image, mark));
    item->setText(QStringLiteral("%1 %2").arg(slot + 1).arg(ShortMarks(mark)));
    const QString marks = LongMarks(slot + 1, mark);
    item->setToolTip(marks);
    item->setData(Qt::AccessibleTextRole, marks);
    item->setData(kThumbnailReadyRole, ready);
}

void SlotOverview::Decode(const std::string& path, const PictureVersion& version) {
    const auto asked = decoding_.find(path);
    // The same version is already on its way, as when a second slot shows this file or another
    // refresh comes before the result.
    if (asked != decoding_.end() && asked->second == version) return;
    // A newer version replaces the older request without stopping it. If version A is still
    // decoding when B is asked for, A's result no longer matches this entry and Decoded drops it.
    decoding_[path] = version;
    decoders_.start([this, path, version] {
        PictureSurface thumbnail;
        QImage image;
        if (ReadThumbnail(path, kThumbnailWidth, kThumbnailHeight, thumbnail)) {
            image = ToImage(thumbnail);
        }
        // Runs on a pool thread, so the result is queued to the window's thread, where the maps
        // and the list may be changed.
        QMetaObject::invokeMethod(
            this, [this, path, version, image] { Decoded(path, version, image); },
            Qt::QueuedConnection);
    });
}

void SlotOverview::Decoded(const std::string& path, const PictureVersion& version,
                           const QImage& image) {
    const auto asked = decoding_.find(path);
    if (asked != decoding_.end()) {
        // A newer version of the file is being decoded: this one is out of date.
        if (!(asked->second == version)) return;
        decoding_.erase(asked);
    }
    // A null image from an unreadable file is cached too, so that file is not tried again until
    // its version changes.
    thumbnails_[path] = Thumbnail{version, image};
    // Only the slots of this picture are drawn again: a refresh of every slot for each
    // thumbnail would grow with the square of the page.
    const auto showing = slotsOfPicture_.find(path);
    // The page may have changed during the decode. The picture then has no slot to draw and stays
    // cached until the next Refresh removes it.
    if (showing == slotsOfPicture_.end()) return;
    for (const int slot : showing->second) {
        const Shown& shown = shown_[static_cast<size_t>(slot)];
        // The slot may have taken on another version since the decode began, so the versions are
        // compared. The marks of the last Refresh are reused, as only the image is new.
        if (shown.version && *shown.version == version) ShowSlot(slot, image, true, shown.mark);
    }
}

void SlotOverview::ForgetOtherPictures() {
    for (auto it = thumbnails_.begin(); it != thumbnails_.end();) {
        // erase returns the next element, so the iterator advances exactly once either way. This
        // limits the cache to the pictures on the current page.
        it = slotsOfPicture_.count(it->first) != 0 ? std::next(it) : thumbnails_.erase(it);
    }
}
