#include "base/file_system.h"
#include "camera/camera.h"
#include "camera/camera_host.h"
#include "camera/camera_types.h"
#include "camera/canon_driver.h"
#include "camera/nikon_camera.h"
#include "camera/system_cameras.h"

std::unique_ptr<Camera> MakeCamera(CameraHost& host, const CameraConstants& constants,
                                   const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Canon:
            return std::make_unique<CanonDriver>(host, constants.windowQueue);
        case CameraDriverKind::Nikon:
            return std::make_unique<NikonCamera>(
                host, constants, JoinPath(JoinPath(constants.exeFolder, "nikon"), type.moduleFile));
        case CameraDriverKind::Gphoto:
        case CameraDriverKind::WatchedFolder:
            return MakeSystemCamera(host, constants, type);
    }
    return nullptr;
}
