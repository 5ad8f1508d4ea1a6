#include "res/artwork.h"

// Q_INIT_RESOURCE must be used outside any namespace.
static void RegisterArtwork() {
    Q_INIT_RESOURCE(artwork);
}

namespace {

constexpr int kToolBarButtonWidth = 16;
constexpr int kToolBarButtonHeight = 15;

}  // namespace

QPixmap Artwork(const QString& name) {
    // The resources live in a static library; nothing would pull them in otherwise.
    static const bool registered = (RegisterArtwork(), true);
    (void)registered;
    return QPixmap(QStringLiteral(":/artwork/%1.png").arg(name));
}

QPixmap ToolBarPicture(int index) {
    return Artwork(QStringLiteral("toolbar"))
        .copy(index * kToolBarButtonWidth, 0, kToolBarButtonWidth, kToolBarButtonHeight);
}
