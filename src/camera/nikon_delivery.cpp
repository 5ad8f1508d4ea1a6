#include <algorithm>
#include <cstdio>
#include <new>
#include <string_view>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/capture_file.h"
#include "camera/nikon_camera.h"

namespace {

// A delivery announced larger than this cannot be a photograph worth holding in memory.
constexpr uint64_t kMaxDeliveryBytes = uint64_t{1} << 30;

std::string_view Bytes(const uint8_t* bytes, size_t length) {
    return {reinterpret_cast<const char*>(bytes), length};
}

}  // namespace

int32_t NikonCamera::DeliverData(DeliveryContext& context, const maid::DataDescription& description,
                                 const uint8_t* data) {
    const bool file = (description.kind & maid::kDataFile) != 0;
    const uint64_t total =
        file ? description.total : uint64_t{description.total} * description.bytesPerRow;
    const uint64_t piece =
        file ? description.pieceLength : uint64_t{description.pieceRows} * description.bytesPerRow;
    if (context.received == 0 && context.buffer == nullptr) {
        // A delivery without a byte is no photograph: nothing replaces the capture.
        if (total == 0) return maid::kDataNotStored;
        if (total <= kMaxDeliveryBytes) context.buffer.reset(new (std::nothrow) uint8_t[total]);
        if (context.buffer == nullptr) {
            Message("There is not enough memory.");
            return maid::kOutOfMemory;
        }
        context.size = static_cast<size_t>(total);
    }
    // The buffer holds the total announced with the first piece and not a byte more.
    if (piece > context.size - context.received || (piece != 0 && data == nullptr)) {
        return maid::kDataNotStored;
    }
    std::copy_n(data, piece, context.buffer.get() + context.received);
    context.received += piece;
    if (context.received < context.size) return maid::kOk;

    bool stored = true;
    if (file) {
        // The window stores it once the transfer has ended.
        photograph_ =
            std::make_unique<Photograph>(Photograph{std::move(context.buffer), context.size});
        NikonImageReady = false;
        NikonSourceOpen = true;
    } else {
        stored = StoreRows(context, description.kind) == maid::kOk;
    }
    context.buffer.reset();
    context.size = 0;
    context.received = 0;
    if (!stored) return maid::kDataNotStored;
    delivered_ = true;
    return maid::kOk;
}

int32_t NikonCamera::StoreRows(DeliveryContext& context, uint32_t kind) {
    const char* prefix = (kind & maid::kDataImage) != 0       ? "Image"
                         : (kind & maid::kDataThumbnail) != 0 ? "Thumb"
                                                              : "Unknown";
    std::string path;
    for (int number = 1;; ++number) {
        char name[32];
        std::snprintf(name, sizeof name, "%s%03d.raw", prefix, number);
        path = JoinPath(captureFolder_, name);
        if (!PathExists(path)) break;
    }
    return WriteFileAtomically(path, Bytes(context.buffer.get(), context.size))
               ? maid::kOk
               : maid::kDataNotStored;
}

bool NikonCamera::StorePhotograph(const Photograph& photograph) {
    if (host_.CurrentTarget().slotCount == 0) return true;
    // The earlier capture of the slot stays until the new one is complete on disk; the sync
    // of the photograph's only copy follows on the camera's thread.
    CaptureFile file(host_);
    const bool stored =
        file.Open() &&
        fwrite(photograph.bytes.get(), 1, photograph.size, file.Stream()) == photograph.size &&
        file.Commit(AtomicFile::Durability::kUnsynced);
    if (!stored) return false;
    thread_.Run([capture = file.Path()] { SyncCommittedFile(capture); });
    host_.ImportDeliveredPhoto(file.Path(), file.Slot());
    return true;
}
