#pragma once

class DialogControls;
class Workspace;

// The main window's view as the engine sees it.
class ViewHost {
  public:
    virtual ~ViewHost() = default;
    // Repaints the display buffer into the view.
    virtual void Redraw() = 0;
    // The camera polling timer (id 2, 1000 ms).
    virtual void StartPollTimer() = 0;
    virtual void StopPollTimer() = 0;
    // A short timer that hands the camera's queued events to Workspace::PumpCameraEvents.
    virtual void StartEventPump() = 0;
    virtual void StopEventPump() = 0;
    // Queues a command for the main window, run after the current one returns.
    virtual void PostCommand(int commandId) = 0;
    virtual void MakeTopmost() = 0;
    // Creates the hidden image controller; its initialisation calls Workspace::InitController.
    virtual DialogControls* CreateController(Workspace& workspace) = 0;
    virtual void DestroyController() = 0;
};
