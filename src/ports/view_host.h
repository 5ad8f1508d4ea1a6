#pragma once

#include <string>
#include <vector>

class DialogControls;
class Workspace;

// The period of the camera polling timer unless a driver asks for a shorter one.
constexpr int kPollTimerPeriodMs = 1000;

// The main window's view as the engine sees it.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    // Repaints the display buffer into the view.
    virtual void Redraw() = 0;
    // The camera polling timer (id 2), every `periodMs` milliseconds.
    virtual void StartPollTimer(int periodMs = kPollTimerPeriodMs) = 0;
    virtual void StopPollTimer() = 0;
    // Calls Workspace::ShotShown once, `milliseconds` from now; a timer started before and
    // not run out yet is replaced.
    virtual void StartShotTimer(int milliseconds) = 0;
    // Queues a command for the main window, run after the current one returns.
    virtual void PostCommand(int commandId) = 0;
    virtual void MakeTopmost() = 0;
    // Creates the hidden image controller; its initialisation calls Workspace::InitController.
    virtual DialogControls* CreateController(Workspace& workspace) = 0;
    virtual void DestroyController() = 0;
    // Message `messageId` with its arguments as a line in the status bar, for news that must
    // not stop the user with a box.
    virtual void ShowStatusMessage(int messageId, const std::vector<std::string>& arguments) = 0;
    // The camera's settings as last read changed (or went with the camera).
    virtual void CameraSettingsChanged() {}
    // A new live view frame is in the workspace.
    virtual void LiveFrameShown() {}
};
