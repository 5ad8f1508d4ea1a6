#include <cstdint>

#include "base/file_system.h"
#include "base/text_format.h"
#include "page/placeholder_names.h"
#include "picture/picture_file.h"
#include "ports/text_painter.h"
#include "workspace/workspace.h"

namespace {

constexpr uint32_t kBlack = 0x00000000;
constexpr int kPathPosition = 16;
constexpr size_t kFontNameCapacity = 32;

// Three bytes a pixel, the highest colour byte first: 0x00112233 is stored as 0x11, 0x22, 0x33.
// Nothing checks x and y here, so callers keep them inside the picture.
void SetPixel(PictureSurface& picture, int x, int y, uint32_t colour) {
    uint8_t* pixel = picture.RowFromTop(y) + static_cast<size_t>(x) * 3;
    pixel[0] = static_cast<uint8_t>(colour >> 16);
    pixel[1] = static_cast<uint8_t>(colour >> 8);
    pixel[2] = static_cast<uint8_t>(colour);
}

// Needs at least one pixel each way; MakePlaceholders refuses sizes that cannot be held before it
// draws.
void DrawBorder(PictureSurface& picture) {
    for (int x = 0; x < picture.width; ++x) {
        SetPixel(picture, x, 0, kBlack);
        SetPixel(picture, x, picture.height - 1, kBlack);
    }
    for (int y = 0; y < picture.height; ++y) {
        SetPixel(picture, 0, y, kBlack);
        SetPixel(picture, picture.width - 1, y, kBlack);
    }
}

}  // namespace

// `count` 0 makes the single picture `path`, replacing what is there; a positive count makes a
// series starting with `path`; a negative one makes nothing and succeeds.
bool Workspace::MakePlaceholders(const std::string& path, int count, int width, int height) {
    if (count < 0) return true;
    if (!PictureSizeHoldable(width, height)) return false;
    // The font is read from the settings once and kept until ReleasePictureSurfaces drops it.
    if (!placeholders.PlaceholderFont) {
        const SettingsFile settings = Settings();
        placeholders.PlaceholderFont = TextFont{
            settings.ReadText("PICTURE", "FONT_NAME", "ＭＳ Ｐゴシック", kFontNameCapacity),
            settings.ReadInt("PICTURE", "FONT_SIZE", 36), true};
    }

    const std::vector<std::string> names =
        count == 0 ? std::vector<std::string>{path} : PlaceholderNames(path, count);
    for (size_t i = 0; i < names.size(); ++i) {
        // A new page's series never replaces a picture that is already there: it may be
        // another page's photograph.
        if (count > 0 && PathExists(names[i])) continue;
        // A missing picture gets the number after the slots counted so far: with three slots it
        // shows 0004. In a series the number follows the position in the list, so skipped files
        // leave the others' numbers unchanged.
        const long long number =
            count == 0 ? openPage.SlotCount + 1 : static_cast<long long>(i) + 1;
        slotPicture.Slot.Create(width, height, pictureSettings.PlaceholderColor);
        DrawBorder(slotPicture.Slot);
        if (ports.textPainter != nullptr) {
            ports.textPainter->DrawText(slotPicture.Slot, kPathPosition, kPathPosition, names[i],
                                        TextFont{});
            // The offsets move the number's start left and up from the centre: in a 640 x 480
            // picture it begins at 256, 224.
            ports.textPainter->DrawText(slotPicture.Slot, width / 2 - 64, height / 2 - 16,
                                        FormatText("%04d", {number}),
                                        *placeholders.PlaceholderFont);
        }
        // The first failed write ends the series; pictures written before it stay on disk.
        if (!WritePictureFile(names[i], slotPicture.Slot, JpegQuality(),
                              pictureSettings.SlotCoding()))
            return false;
    }
    return true;
}
