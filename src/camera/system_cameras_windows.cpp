#include "camera/camera_host.h"
#include "camera/camera_types.h"
#include "camera/gphoto_session.h"
#include "camera/system_cameras.h"
#include "camera/watched_folder_camera.h"

// libgphoto2 has no Windows build: that camera type opens no camera here, and no gphoto2
// camera is ever detected.
std::unique_ptr<Camera> MakeSystemCamera(CameraHost& host, const CameraConstants& constants,
                                         const CameraType& type) {
    if (type.driver == CameraDriverKind::WatchedFolder) {
        return std::make_unique<WatchedFolderCamera>(host, constants.exeFolder);
    }
    return nullptr;
}

std::vector<GphotoCameraEntry> DetectGphotoCameras() {
    return {};
}
