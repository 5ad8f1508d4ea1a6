#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/settings_file.h"
#include "camera/camera_setting.h"
#include "ports/prompter.h"

struct Capture;
class RotatingLog;
class Sleeper;
class WindowQueue;

// What a driver is given when it is made, and keeps for its life.
struct CameraConstants {
    // The program's folder: modules and folder settings are found from it.
    std::string exeFolder;
    Prompter* prompter = nullptr;
    // Null: the waits sleep the thread.
    Sleeper* sleeper = nullptr;
    // Where a driver with a thread of its own sends the camera's results.
    WindowQueue* windowQueue = nullptr;
    // The camera log, when the user asked for one: the driver's calls and results and the
    // camera library's own log.
    RotatingLog* log = nullptr;
};

// The slot a photograph delivered now goes into, as it stands before the delivery.
struct CameraTarget {
    // 0-based; the page's slot count, 0 without a page.
    int slot = 0;
    int slotCount = 0;
    // The slot's picture file; empty when the slot has none.
    std::string slotFile;
    // Continuous shooting: an imported photograph moves on to the next slot.
    bool autoForward = false;

    bool LastSlot() const { return slotCount > 0 && slot == slotCount - 1; }
};

// The program as a camera driver sees it: messages, settings, where a photograph goes and
// the capture button. A driver never reaches past it.
class CameraHost {
  public:
    virtual ~CameraHost() = default;
    virtual MessageAnswer Tell(int id, MessageButtons buttons = MessageButtons::Ok,
                               std::initializer_list<std::string_view> args = {},
                               MessageAnswer defaultAnswer = MessageAnswer::Ok) const = 0;
    // Message `messageId` in the status bar.
    virtual void ShowStatus(int messageId, const std::string& argument) = 0;
    virtual SettingsFile Settings() const = 0;

    // The camera, its folder and the session's stamp.
    virtual const Capture& CaptureState() const = 0;
    virtual CameraTarget CurrentTarget() const = 0;
    // The slot the next delivered photograph goes into; -1 when it stays a capture file only.
    virtual int NextPhotoSlot() const = 0;
    // The slot whose capture name a photograph takes: its own, or for one without a slot
    // the last one given out.
    virtual int CaptureNameSlot() const = 0;
    virtual std::string CaptureFileNameFor(int slot) const = 0;
    // Whether the capture files under the session's stamp are this session's own.
    virtual bool SessionStampIsOwn() const = 0;
    virtual void TakeSessionStamp(const std::string& stamp) = 0;

    // Whether a photograph imported now waits for an editing dialog.
    virtual bool EditDialogOpen() const = 0;
    // A stored capture file into `slot`, the one NextPhotoSlot gave it; false when it was
    // not imported now.
    virtual bool ImportDeliveredPhoto(const std::string& captureFile, int slot) = 0;
    // The capture button on again, when a ready camera has a page to shoot; or off.
    virtual void AllowCapture(bool allowed) = 0;
    // A capture that Shoot accepted was refused by the camera afterwards.
    virtual void ShotRefused() = 0;
    // The camera was disconnected.
    virtual void CameraLost() = 0;
    // The settings the camera offers, as it has them now.
    virtual void CameraSettingsRead(std::vector<CameraSetting> settings) = 0;
    // The latest frame of the live view, as the JPEG the camera sent.
    virtual void LiveFrame(std::string_view jpeg) = 0;
    // A lost camera was found again and is ready: `model` names it.
    virtual void CameraBack(const std::string& model) = 0;
};
