#include "camera/camera.h"
#include "camera/camera_types.h"
#include "camera/canon_driver.h"

std::unique_ptr<Camera> MakeCamera(Workspace& workspace, const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Canon:
            return std::make_unique<CanonDriver>(workspace);
        case CameraDriverKind::Nikon:
            return nullptr;
    }
    return nullptr;
}
