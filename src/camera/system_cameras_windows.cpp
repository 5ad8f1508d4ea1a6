#include "camera/camera.h"
#include "camera/gphoto_session.h"
#include "camera/system_cameras.h"

// libgphoto2 has no Windows build and the folder watch is built on inotify: both camera
// types open no camera here, and no gphoto2 camera is ever detected.
std::unique_ptr<Camera> MakeSystemCamera(CameraHost&, const CameraConstants&, const CameraType&) {
    return nullptr;
}

std::vector<GphotoCameraEntry> DetectGphotoCameras() {
    return {};
}
