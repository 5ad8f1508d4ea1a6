/*
 * Holds the fixed table of selectable cameras, which is handed out whole or searched by number.
 */
#include "camera/camera_types.h"

namespace {

constexpr CameraType kCameraTypes[] = {
    {1, "Canon", CameraDriverKind::Canon, ""},
    {2, "Nikon D40 D40X D60", CameraDriverKind::Nikon, "D40_Mod.md3"},
    {3, "Nikon D80", CameraDriverKind::Nikon, "D80_Mod.md3"},
    {4, "Nikon D200", CameraDriverKind::Nikon, "D200_Mod.md3"},
    {5, "Nikon Type1", CameraDriverKind::Nikon, "Type0001.md3"},
    {6, "Nikon D90 D5000", CameraDriverKind::Nikon, "Type0003.md3"},
    {7, "Nikon D7000", CameraDriverKind::Nikon, "Type0004.md3"},
    {8, "Nikon D5100", CameraDriverKind::Nikon, "Type0005.md3"},
    {9, "Nikon D800(E)", CameraDriverKind::Nikon, "Type0006.md3"},
    {10, "Nikon D4", CameraDriverKind::Nikon, "Type0007.md3"},
    {11, "USB カメラ (gphoto2)", CameraDriverKind::Gphoto, ""},
    {12, "フォルダー監視", CameraDriverKind::WatchedFolder, ""},
};

}  // namespace

// The table has static storage, so the span and pointers to its rows stay valid while the program
// runs.
std::span<const CameraType> CameraTypes() {
    return kCameraTypes;
}

// Compares the stored value, not the row position, so 0 or 13 matches no row and gives null.
const CameraType* FindCameraType(int captureType) {
    for (const CameraType& type : kCameraTypes) {
        if (type.value == captureType) return &type;
    }
    return nullptr;
}
