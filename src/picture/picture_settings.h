#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

class SettingsFile;

// The settings every slot picture is made with.
struct PictureSettings {
    int QualityIndex = 0;
    std::array<int, 4> QualityList{};
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    // The placeholders' background, 0x00BBGGRR.
    uint32_t PlaceholderColor = 0;

    // Reads them from `settings`; values the settings dialog would never store are taken as
    // the defaults.
    void Read(const SettingsFile& settings);
    // The JPEG quality that QualityIndex selects.
    int JpegQuality() const { return QualityList[static_cast<size_t>(QualityIndex)]; }
};
