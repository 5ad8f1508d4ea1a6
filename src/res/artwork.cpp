#include "res/artwork.h"

#include <QPainter>
#include <QSvgRenderer>
#include <cmath>

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterArtwork() {
    Q_INIT_RESOURCE(artwork);
}

namespace {

constexpr int kToolBarButtonWidth = 16;
constexpr int kToolBarButtonHeight = 15;
// The scales whose tool bar pictures are drawn ahead; others are reduced from the next larger.
constexpr qreal kToolBarScales[] = {1, 2, 3};

QString ArtworkFile(const QString& name) {
    // The resources live in a static library; nothing would pull them in otherwise.
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    return QStringLiteral(":/artwork/%1.svg").arg(name);
}

// The part `viewBox` of the SVG, drawn onto `size` pixels at `devicePixelRatio`.
QPixmap Draw(QSvgRenderer& renderer, const QRectF& viewBox, QSize size, qreal devicePixelRatio) {
    renderer.setViewBox(viewBox);
    QPixmap pixmap(QSize(static_cast<int>(std::ceil(size.width() * devicePixelRatio)),
                         static_cast<int>(std::ceil(size.height() * devicePixelRatio))));
    pixmap.fill(Qt::transparent);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    QPainter painter(&pixmap);
    renderer.render(&painter, QRectF(QPointF(0, 0), size));
    return pixmap;
}

}  // namespace

QPixmap Artwork(const QString& name, qreal devicePixelRatio) {
    QSvgRenderer renderer(ArtworkFile(name));
    if (!renderer.isValid()) return {};
    return Draw(renderer, renderer.viewBoxF(), renderer.defaultSize(), devicePixelRatio);
}

QPixmap ToolBarPicture(int index, qreal devicePixelRatio) {
    QSvgRenderer renderer(ArtworkFile(QStringLiteral("toolbar")));
    if (!renderer.isValid()) return {};
    const QSize size(kToolBarButtonWidth, kToolBarButtonHeight);
    return Draw(renderer, QRectF(QPointF(index * kToolBarButtonWidth, 0), size), size,
                devicePixelRatio);
}

QIcon ToolBarIcon(int index) {
    QIcon icon;
    for (qreal scale : kToolBarScales) icon.addPixmap(ToolBarPicture(index, scale));
    return icon;
}

QIcon ProgramIcon() {
    return QIcon(ArtworkFile(QStringLiteral("vextrona")));
}
