#include "camera/photo_delivery.h"

#include <algorithm>
#include <cctype>
#include <cstdio>

#include "ports/control_ids.h"
#include "ports/dialog_controls.h"
#include "workspace/capture_file.h"
#include "workspace/workspace.h"

Delivery DeliverPhotograph(Workspace& workspace, std::string_view jpeg,
                           AtomicFile::Durability durability, std::string* capture) {
    CaptureFile file(workspace);
    const bool stored = file.Open() &&
                        fwrite(jpeg.data(), 1, jpeg.size(), file.Stream()) == jpeg.size() &&
                        file.Commit(durability);
    if (!stored) {
        workspace.Tell(136);
        EnableCaptureAgain(workspace);
        return Delivery::NotStored;
    }
    if (capture != nullptr) *capture = file.Path();
    return ImportDelivered(workspace, file);
}

Delivery ImportDelivered(Workspace& workspace, const CaptureFile& file) {
    Delivery delivery = Delivery::Stored;
    if (workspace.openPage.SlotCount > 0 && file.Slot() >= 0) {
        const bool waits = workspace.EditDialogOpen();
        if (workspace.ImportDeliveredPhoto(file.Path(), file.Slot())) return Delivery::Imported;
        delivery = waits ? Delivery::Waiting : Delivery::ImportFailed;
    }
    EnableCaptureAgain(workspace);
    return delivery;
}

void EnableCaptureAgain(Workspace& workspace) {
    if (!workspace.capture.CameraReady || workspace.openPage.SlotCount == 0) return;
    workspace.capture.CaptureEnabled = 1;
    workspace.controller.EnableCapture(true);
}

bool HasJpegExtension(const std::string& name) {
    const size_t dot = name.rfind('.');
    if (dot == std::string::npos) return false;
    std::string extension = name.substr(dot + 1);
    std::transform(extension.begin(), extension.end(), extension.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return extension == "jpg" || extension == "jpeg";
}
