#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/gphoto_camera.h"
#include "camera/watched_folder_camera.h"

std::unique_ptr<Camera> MakeCamera(Workspace& workspace, const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Canon:
        case CameraDriverKind::Nikon:
            return nullptr;
        case CameraDriverKind::Gphoto:
            return std::make_unique<GphotoCamera>(workspace);
        case CameraDriverKind::WatchedFolder:
            return std::make_unique<WatchedFolderCamera>(workspace);
    }
    return nullptr;
}
