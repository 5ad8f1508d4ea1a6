#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "picture/picture_file.h"

class SettingsFile;

// The settings every slot picture is made with.
struct PictureSettings {
    int QualityIndex = 0;
    std::array<int, 4> QualityList{};
    int DefaultWidth = 0;
    int DefaultHeight = 0;
    // The placeholders' background, 0x00BBGGRR.
    uint32_t PlaceholderColor = 0;
    // 1: slot pictures are written as progressive JPEG files; 0: as baseline ones.
    int Progressive = 0;

    // Reads them from `settings`; values the settings dialog would never store are taken as
    // the defaults.
    void Read(const SettingsFile& settings);
    // The JPEG quality that QualityIndex selects.
    int JpegQuality() const { return QualityList[static_cast<size_t>(QualityIndex)]; }
    // The coding that Progressive selects.
    JpegCoding SlotCoding() const {
        return Progressive == 1 ? JpegCoding::kProgressive : JpegCoding::kBaseline;
    }
};
