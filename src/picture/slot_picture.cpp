#include <algorithm>
#include <string_view>

#include "base/settings_file.h"
#include "picture/default_size.h"
#include "picture/picture_file.h"
#include "workspace/workspace.h"

namespace {

constexpr std::array<int, 4> kDefaultQualityList{10, 30, 60, 80};
constexpr int kDefaultQualityIndex = 1;

// The four numbers of a comma-separated list; a position the text does not reach keeps
// the default list's value.
std::array<int, 4> ParseQualityList(std::string_view text) {
    std::array<int, 4> list = kDefaultQualityList;
    list[0] = LeadingNumber(text);
    for (size_t i = 1; i < list.size(); ++i) {
        const size_t comma = text.find(',');
        if (comma == std::string_view::npos) break;
        text.remove_prefix(comma + 1);
        list[i] = LeadingNumber(text);
    }
    return list;
}

}  // namespace

void Workspace::InitPictureSurfaces() {
    SlotCount = 0;
    CurrentSlot = 0;
    const SettingsFile settings = Settings();
    // Values the settings dialog would never store are taken as the defaults.
    QualityIndex = settings.ReadInt("PICTURE", "JPEG_QUALITY", kDefaultQualityIndex);
    if (QualityIndex < 0 || QualityIndex >= static_cast<int>(kDefaultQualityList.size())) {
        QualityIndex = kDefaultQualityIndex;
    }
    QualityList =
        ParseQualityList(settings.ReadText("PICTURE", "QUALITY_LIST", "10,30,60,80", 260));
    DisplayHeight = 360;
    DisplayWidth = 480;
    Display.Create(DisplayWidth, DisplayHeight, kWhite);
    Slot.Release();
    DefaultWidth = settings.ReadInt("PICTURE", "DEFAULT_WIDTH", kDefaultSlotWidth);
    if (!DefaultSideAllowed(DefaultWidth)) DefaultWidth = kDefaultSlotWidth;
    DefaultHeight = settings.ReadInt("PICTURE", "DEFAULT_HEIGHT", kDefaultSlotHeight);
    if (!DefaultSideAllowed(DefaultHeight)) DefaultHeight = kDefaultSlotHeight;
    PlaceholderColor =
        static_cast<uint32_t>(settings.ReadInt("PICTURE", "DEFAULT_COLOR", 13158600));
    Backup.Release();
}

void Workspace::ReleasePictureSurfaces() {
    PlaceholderFont.reset();
    Display.Release();
    Slot.Release();
    Backup.Release();
}

bool Workspace::CurrentSlotHasFile() const {
    return CurrentSlot >= 0 && CurrentSlot < SlotCount &&
           CurrentSlot < static_cast<int>(SlotPaths.size());
}

void Workspace::LoadSlotPicture() {
    Slot.Release();
    // Entries past SlotCount may still name the pictures of an earlier, longer page.
    if (CurrentSlotHasFile() &&
        ReadPictureFile(SlotPaths[static_cast<size_t>(CurrentSlot)], Slot)) {
        SlotWidth = Slot.width;
        SlotHeight = Slot.height;
        FitSlotToDisplay();
        return;
    }
    // An unreadable slot gets a blank picture; a size setting of 0 or less still makes one pixel,
    // and one too large to hold in memory gives the picture of the default settings.
    SlotWidth = std::max(1, DefaultWidth);
    SlotHeight = std::max(1, DefaultHeight);
    if (!PictureSizeHoldable(SlotWidth, SlotHeight)) {
        SlotWidth = kDefaultSlotWidth;
        SlotHeight = kDefaultSlotHeight;
    }
    Slot.Create(SlotWidth, SlotHeight, kWhite);
    FitSlotToDisplay();
}

int Workspace::JpegQuality() const {
    return QualityList[static_cast<size_t>(QualityIndex)];
}
