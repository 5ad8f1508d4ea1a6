#include "camera/camera.h"
#include "camera/camera_types.h"

std::unique_ptr<Camera> MakeCamera(Workspace& /*workspace*/, const CameraType& type) {
    switch (type.driver) {
        case CameraDriverKind::Canon:
        case CameraDriverKind::Nikon:
            return nullptr;
    }
    return nullptr;
}
