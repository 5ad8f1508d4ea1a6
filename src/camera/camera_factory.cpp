#include "base/file_system.h"
#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/canon_driver.h"
#include "camera/gphoto_camera.h"
#include "camera/nikon_camera.h"
#include "camera/watched_folder_camera.h"
#include "workspace/workspace.h"

std::unique_ptr<Camera> MakeCamera(Workspace& workspace, const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Canon:
            return std::make_unique<CanonDriver>(workspace);
        case CameraDriverKind::Nikon:
            return std::make_unique<NikonCamera>(
                workspace, JoinPath(JoinPath(workspace.ExeFolder, "nikon"), type.moduleFile));
        case CameraDriverKind::Gphoto:
            return std::make_unique<GphotoCamera>(workspace);
        case CameraDriverKind::WatchedFolder:
            return std::make_unique<WatchedFolderCamera>(workspace);
    }
    return nullptr;
}
