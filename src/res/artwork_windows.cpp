#include <QPixmap>
#include <algorithm>
#include <cmath>

#include "res/artwork.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterArtwork() {
    Q_INIT_RESOURCE(artwork_pictures);
}

// Qt's SVG module has no Windows build here: the build draws each SVG into PNG files at the
// scales 1, 2 and 3, and a picture for another scale is reduced from the next larger one.
namespace {

constexpr int kToolBarButtonWidth = 16;
constexpr int kToolBarButtonHeight = 15;
constexpr int kLargestScale = 3;
constexpr qreal kToolBarScales[] = {1, 2, 3};

int DrawnScale(qreal devicePixelRatio) {
    return std::clamp(static_cast<int>(std::ceil(devicePixelRatio)), 1, kLargestScale);
}

QPixmap DrawnPicture(const QString& name, int scale) {
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    return QPixmap(QStringLiteral(":/artwork/%1@%2x.png").arg(name).arg(scale));
}

// `drawn`, of `size` pixels at `scale`, as `size` pixels at `devicePixelRatio`.
QPixmap AtRatio(const QPixmap& drawn, QSize size, int scale, qreal devicePixelRatio) {
    QPixmap pixmap = drawn;
    if (devicePixelRatio != scale) {
        pixmap = drawn.scaled(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                              static_cast<int>(std::ceil(size.height() * devicePixelRatio)),
                              Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    }
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

}  // namespace

QPixmap Artwork(const QString& name, qreal devicePixelRatio) {
    const int scale = DrawnScale(devicePixelRatio);
    const QPixmap drawn = DrawnPicture(name, scale);
    if (drawn.isNull()) return {};
    return AtRatio(drawn, drawn.size() / scale, scale, devicePixelRatio);
}

QPixmap ToolBarPicture(int index, qreal devicePixelRatio) {
    const int scale = DrawnScale(devicePixelRatio);
    const QPixmap strip = DrawnPicture(QStringLiteral("toolbar"), scale);
    if (strip.isNull()) return {};
    const QSize size(kToolBarButtonWidth, kToolBarButtonHeight);
    const QPixmap button = strip.copy(index * kToolBarButtonWidth * scale, 0,
                                      kToolBarButtonWidth * scale, kToolBarButtonHeight * scale);
    return AtRatio(button, size, scale, devicePixelRatio);
}

QIcon ToolBarIcon(int index) {
    QIcon icon;
    for (qreal scale : kToolBarScales) icon.addPixmap(ToolBarPicture(index, scale));
    return icon;
}

QIcon ProgramIcon() {
    QIcon icon;
    for (int scale = 1; scale <= kLargestScale; ++scale) {
        icon.addPixmap(DrawnPicture(QStringLiteral("vextrona"), scale));
    }
    return icon;
}
