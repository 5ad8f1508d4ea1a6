/*
 * Ends a shot in two steps: the bytes become a committed capture file, then that file goes into
 * its slot. ImportDelivered can also be called alone for a file already committed.
 */
#include "camera/photo_delivery.h"

#include <cstdio>

#include "camera/camera_host.h"
#include "camera/capture_file.h"
#include "picture/picture_format.h"

Delivery DeliverPhotograph(CameraHost& host, std::string_view photograph,
                           AtomicFile::Durability durability, std::string* capture,
                           const std::string& source) {
    const PictureFormat format =
        FormatOf(reinterpret_cast<const uint8_t*>(photograph.data()), photograph.size());
    CaptureFile file(host, CaptureExtension(source, format));
    // The steps stop at the first failure, so a file written short is never committed.
    const bool stored =
        file.Open() &&
        fwrite(photograph.data(), 1, photograph.size(), file.Stream()) == photograph.size() &&
        file.Commit(durability);
    if (!stored) {
        host.Tell(136);
        host.AllowCapture(true);
        return Delivery::NotStored;
    }
    if (capture != nullptr) *capture = file.Path();
    return ImportDelivered(host, file);
}

Delivery ImportDelivered(CameraHost& host, const CaptureFile& file) {
    Delivery delivery = Delivery::Stored;
    // Without slots on the page, or with a negative slot for the file, no import is tried and the
    // result stays Stored.
    if (host.CurrentTarget().slotCount > 0 && file.Slot() >= 0) {
        // Asked before the import, whose false result alone does not tell waiting from failure.
        const bool waits = host.EditDialogOpen();
        if (host.ImportDeliveredPhoto(file.Path(), file.Slot())) return Delivery::Imported;
        delivery = waits ? Delivery::Waiting : Delivery::ImportFailed;
    }
    host.AllowCapture(true);
    return delivery;
}

bool KeepsJpegOnCard(const SettingsFile& settings) {
    return settings.ReadInt("CAPTURE", kKeepOnCardKey, 0) != 0;
}
