/*
 * Fills the picture settings from the PICTURE section, putting defaults in place of an index or a
 * side that is out of bounds. Read checks each value as it takes it, so the accessors can use the
 * fields without checking again.
 */
#include "picture/picture_settings.h"

#include <string_view>

#include "base/settings_file.h"
#include "picture/default_size.h"

namespace {

constexpr std::array<int, 4> kDefaultQualityList{10, 30, 60, 80};
constexpr int kDefaultQualityIndex = 1;

// The four numbers of a comma-separated list; a position the text does not reach keeps
// the default list's value.
std::array<int, 4> ParseQualityList(std::string_view text) {
    // Starting from the defaults lets a short list keep its tail: "50,70" gives 50, 70, 60, 80.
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

void PictureSettings::Read(const SettingsFile& settings) {
    QualityIndex = settings.ReadInt("PICTURE", "JPEG_QUALITY", kDefaultQualityIndex);
    // JpegQuality indexes the list unchecked, so the index has to be 0 to 3 from here on.
    if (QualityIndex < 0 || QualityIndex >= static_cast<int>(kDefaultQualityList.size())) {
        QualityIndex = kDefaultQualityIndex;
    }
    QualityList =
        ParseQualityList(settings.ReadText("PICTURE", "QUALITY_LIST", "10,30,60,80", 260));
    DefaultWidth = settings.ReadInt("PICTURE", "DEFAULT_WIDTH", kDefaultSlotWidth);
    if (!DefaultSideAllowed(DefaultWidth)) DefaultWidth = kDefaultSlotWidth;
    DefaultHeight = settings.ReadInt("PICTURE", "DEFAULT_HEIGHT", kDefaultSlotHeight);
    if (!DefaultSideAllowed(DefaultHeight)) DefaultHeight = kDefaultSlotHeight;
    // The default is 0xC8C8C8, a light grey with 200 in each channel.
    PlaceholderColor =
        static_cast<uint32_t>(settings.ReadInt("PICTURE", "DEFAULT_COLOR", 13158600));
    // Anything but 1 keeps baseline files, which every page had before.
    Progressive = settings.ReadInt("PICTURE", "PROGRESSIVE", 0) == 1 ? 1 : 0;
}
