/*
 * Draws text by way of a temporary QImage, since QPainter cannot paint on a PictureSurface
 * directly. ToImage converts the whole picture, the painter writes on that copy, and CopyBack
 * stores the result in the same rows and byte order. The picture keeps its size throughout.
 */
#include "platform/qt_text_painter.h"

#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <algorithm>

namespace {

// Installed Japanese faces that stand in, with the same metrics, for the faces of the
// program's home platform when a configured face is missing.
const QStringList kFallbackFaces{QStringLiteral("IPAPGothic"), QStringLiteral("IPAGothic")};

QFont FontFor(const TextFont& font) {
    // Without a face the application's font is used as it is; pixelHeight and bold have no effect
    // then.
    if (font.face.empty()) return QGuiApplication::font();
    QFont qtFont;
    qtFont.setFamilies(QStringList{QString::fromUtf8(font.face)} + kFallbackFaces);
    // Qt accepts only pixel sizes above zero, so a height of 0 or less becomes 1.
    qtFont.setPixelSize(std::max(1, font.pixelHeight));
    qtFont.setBold(font.bold);
    qtFont.setStyleStrategy(QFont::PreferAntialias);
    return qtFont;
}

QImage ToImage(const PictureSurface& picture) {
    QImage image(picture.width, picture.height, QImage::Format_RGB32);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* from = picture.RowFromTop(y);
        auto* to = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < picture.width; ++x) {
            // A pixel is three bytes in the order blue, green, red: bytes 10, 20, 30 become
            // qRgb(30, 20, 10). CopyBack must mirror this order.
            to[x] = qRgb(from[3 * x + 2], from[3 * x + 1], from[3 * x]);
        }
    }
    return image;
}

void CopyBack(const QImage& image, PictureSurface& picture) {
    for (int y = 0; y < picture.height; ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        uint8_t* to = picture.RowFromTop(y);
        for (int x = 0; x < picture.width; ++x) {
            to[3 * x] = static_cast<uint8_t>(qBlue(from[x]));
            to[3 * x + 1] = static_cast<uint8_t>(qGreen(from[x]));
            to[3 * x + 2] = static_cast<uint8_t>(qRed(from[x]));
        }
    }
}

}  // namespace

void QtTextPainter::DrawText(PictureSurface& picture, int x, int y, std::string_view text,
                             const TextFont& font) {
    if (!picture.HoldsPicture() || text.empty()) return;
    QImage image = ToImage(picture);
    {
        // The inner block ends the painter before CopyBack reads the image, so the drawing is
        // finished by then.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::TextAntialiasing);
        painter.setFont(FontFor(font));
        painter.setPen(Qt::black);
        // The rectangle only anchors the text's top left corner at x, y. TextDontClip lets text
        // run past it, but the image's edges still cut it off.
        painter.drawText(QRect(x, y, picture.width, picture.height),
                         Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip,
                         QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())));
    }
    CopyBack(image, picture);
}
