#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "camera/camera.h"
#include "camera/camera_thread.h"
#include "camera/nikon_maid_client.h"
#include "camera/queued_prompter.h"

class CameraHost;
struct CameraConstants;
class Prompter;
class Sleeper;
class WindowQueue;

// A Nikon camera through its model's module file. Every call into the module, its event and
// data procedures among them, runs on the driver's own camera thread; the boxes it shows and
// the photograph it delivers come back to the window through its queue.
class NikonCamera : public Camera, private MaidEvents, private MaidDataSink {
  public:
    NikonCamera(CameraHost& host, const CameraConstants& constants, std::string modulePath);
    ~NikonCamera() override;

    bool Open() override;
    void Close() override;
    bool Shoot() override;
    void Lost() override;
    bool WantsPollTimer() const override { return true; }
    void Poll() override;
    bool WorkUnderWay() const override { return thread_.Busy(); }

    MaidNode* ModuleNode() { return NikonModuleObject.get(); }

    // Camera thread; a test reads them once the thread is idle.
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
    // A photograph's whole file as the module delivered it.
    struct Photograph {
        std::unique_ptr<uint8_t[]> bytes;
        size_t size = 0;
    };
    enum class Opening { Ready, NoCamera, Failed };

    // On the camera thread.
    Opening NikonOpen();
    void NikonClose();
    bool NikonCaptureAndFetch(bool capture);
    void PollNikon();
    // The shot's end, fetched or not, told to the window with the photograph delivered.
    void EndShot(bool fetched, bool pressed);
    bool OpenModuleObject();
    bool FetchItem(MaidNode& item);
    bool AcquireData(MaidNode& data);
    void CloseTransferObjects(uint32_t itemId);
    void CloseRemovedObjects();
    void ReReadCapabilities(MaidNode& node);
    void Message(const char* text) const { client_.Message(text); }
    // The camera is gone: nothing more is asked of it, and the window is told.
    void CameraGone();

    void ModuleEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void SourceEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void ItemEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    void DataEvent(MaidNode& node, uint32_t event, uint32_t data) override;
    int32_t DeliverData(DeliveryContext& context, const maid::DataDescription& description,
                        const uint8_t* data) override;
    int32_t StoreRows(DeliveryContext& context, uint32_t kind);
    void ToWindow(std::function<void()> work);

    // On the window thread: runs `work` on the camera thread and waits for it, then shows the
    // boxes it showed.
    void RunShowingBoxes(const std::function<void()>& work);
    // The photograph becomes the slot's capture file and its picture;
    // false when it could not be stored.
    bool StorePhotograph(const Photograph& photograph);

    CameraHost& host_;
    Prompter* prompter_;
    WindowQueue* window_;
    Sleeper* sleeper_;
    std::string modulePath_;
    // Window thread: opened and not lost.
    bool ready_ = false;
    // Both threads: a poll of the module is queued and has not started.
    std::atomic<bool> pollWaiting_ = false;
    // Work posted to the window runs only while this lives.
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);

    // Camera thread.
    QueuedPrompter boxes_;
    MaidClient client_;
    int operations_ = 0;
    // Lost stays lost until the camera is opened again.
    bool lost_ = false;
    // Set when a transfer's content was delivered (or, with no page open, accepted).
    bool delivered_ = false;
    // The photograph of the transfer under way, for the window.
    std::unique_ptr<Photograph> photograph_;
    // The capture folder as the window had it when it asked for the work.
    std::string captureFolder_;

    // Last, so that it ends (and finishes its work) before the state it works on goes.
    CameraThread thread_;
};
