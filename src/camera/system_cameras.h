#pragma once

#include <memory>

class Camera;
class CameraHost;
struct CameraConstants;
struct CameraType;

// The driver of a camera type that reaches the camera through the operating system (a
// camera library of its own, a watched folder); null where the system has none.
std::unique_ptr<Camera> MakeSystemCamera(CameraHost& host, const CameraConstants& constants,
                                         const CameraType& type);
