#pragma once

#include <string>

// The controls of one window, addressed by their control ids.
// Setting a text raises the control's change notification, as the user's typing does.
class DialogControls {
  public:
    virtual ~DialogControls() = default;
    virtual std::string Text(int controlId) const = 0;
    virtual void SetText(int controlId, const std::string& text) = 0;
    virtual bool Checked(int controlId) const = 0;
    virtual void SetChecked(int controlId, bool checked) = 0;
    virtual void Enable(int controlId, bool enabled) = 0;
    virtual bool Enabled(int controlId) const = 0;
    virtual void ShowWindow(bool visible) = 0;
    // Shows or hides one control.
    virtual void Show(int controlId, bool visible) = 0;
    // Asks the window to close once the current operation has returned, as its close box does.
    virtual void PostCloseRequest() = 0;
};
