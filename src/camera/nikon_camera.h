#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "camera/camera.h"
#include "camera/nikon_maid_client.h"

class CameraHost;
struct CameraConstants;
class Sleeper;

// A Nikon camera through its model's module file.
class NikonCamera : public Camera, private MaidEvents, private MaidDataSink {
  public:
    NikonCamera(CameraHost& host, const CameraConstants& constants, std::string modulePath);
    ~NikonCamera() override;

    bool Open() override { return NikonOpen(); }
    void Close() override { NikonClose(); }
    bool Shoot() override { return NikonCaptureAndFetch(true); }
    void Lost() override;
    bool WantsPollTimer() const override { return true; }
    void Poll() override { PollNikon(); }

    bool NikonOpen();
    void NikonClose();
    bool NikonCaptureAndFetch(bool capture);
    void PollNikon();
    bool SaveNikonFile(const uint8_t* bytes, size_t length);

    MaidNode* ModuleNode() { return NikonModuleObject.get(); }

    void* NikonModule = nullptr;
    std::unique_ptr<MaidNode> NikonModuleObject;
    uint32_t NikonSourceId = 0;
    MaidNode* NikonSourceObject = nullptr;
    MaidNode* NikonItemObject = nullptr;
    MaidNode* NikonImageObject = nullptr;
    bool NikonSourceOpen = false;
    bool NikonImageReady = false;

  private:
    // Counts the driver's operations under way; the nodes the module removed meanwhile are
    // closed, and a module that stopped answering counts as lost, when the outermost one
    // ends.
    class Operation;

    bool OpenModuleObject();
    bool FetchItem(MaidNode& item);
    bool AcquireData(MaidNode& data);
    void CloseTransferObjects(uint32_t itemId);
    void CloseRemovedObjects();
    void ReReadCapabilities(MaidNode& node);
    void Message(const char* text) const { client_.Message(text); }

    void ModuleEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void SourceEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void ItemEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void DataEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    int32_t DeliverData(DeliveryContext& context, const maid::DataDescription& description,
                        const uint8_t* data) override;
    int32_t StoreRows(DeliveryContext& context, uint32_t kind);

    CameraHost& host_;
    Sleeper* sleeper_;
    std::string modulePath_;
    MaidClient client_;
    int operations_ = 0;
    // Lost stays lost until the camera is opened again.
    bool lost_ = false;
    bool polling_ = false;
    // Set when a transfer's content was stored (or, with no page open, accepted).
    bool delivered_ = false;
};
