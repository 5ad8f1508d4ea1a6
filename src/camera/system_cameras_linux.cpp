/*
 * Picks the driver for a camera type on Linux; the caller must expect null.
 */
#include "camera/camera_host.h"
#include "camera/camera_types.h"
#include "camera/gphoto_camera.h"
#include "camera/system_cameras.h"
#include "camera/watched_folder_camera.h"

std::unique_ptr<Camera> MakeSystemCamera(CameraHost& host, const CameraConstants& constants,
                                         const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Gphoto:
            return std::make_unique<GphotoCamera>(host, constants.windowQueue, constants.log);
        case CameraDriverKind::WatchedFolder:
            return std::make_unique<WatchedFolderCamera>(host, constants.exeFolder);
        // Both kinds end in the null below. Without a default case, a compiler can warn when a new
        // kind is not handled here.
        case CameraDriverKind::Canon:
        case CameraDriverKind::Nikon:
            break;
    }
    return nullptr;
}
