#pragma once

#include <memory>
#include <span>
#include <string_view>

class Camera;
class CameraHost;
struct CameraConstants;

enum class CameraDriverKind { Canon, Nikon, Gphoto, WatchedFolder };

// One selectable camera type: its CAPTURE_TYPE value, the label of its radio button, the
// driver and, for a Nikon camera, the module file in the nikon folder of the program's home.
// Beyond the Nikon models come the cameras of Linux: any camera libgphoto2 drives, and a
// folder that another program fills with photographs.
struct CameraType {
    int value;
    std::string_view label;
    CameraDriverKind driver;
    std::string_view moduleFile;
};

// The types that drive a camera, in the order of their radio buttons after "なし".
std::span<const CameraType> CameraTypes();
// The type of `captureType`, or null for none, not configured and unknown values.
const CameraType* FindCameraType(int captureType);
// A driver for `type`, bound to the host it delivers photographs to.
std::unique_ptr<Camera> MakeCamera(CameraHost& host, const CameraConstants& constants,
                                   const CameraType& type);
