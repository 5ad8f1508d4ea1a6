#pragma once

#include <limits>

#include "ports/dialog_controls.h"

// The largest trimming view the dialog can show on its screen, in pixels. A view that would be
// larger is made smaller, keeping its shape.
struct TrimViewRoom {
    int width = std::numeric_limits<int>::max();
    int height = std::numeric_limits<int>::max();
};

// The trimming dialog as the engine sees it: its controls, the view it shows from the
// session's canvas, and the window itself.
class TrimWindow : public DialogControls {
  public:
    // Shows the session's canvas again.
    virtual void RedrawView() = 0;
    // Outer size in pixels; position and stacking stay.
    virtual void ResizeWindow(int width, int height) = 0;
    // Cursor resource 135..138 over the view.
    virtual void SetPointerCursor(int cursorId) = 0;
    // Keyboard focus to the dialog window itself.
    virtual void FocusWindow() = 0;
    // Room for the view; any size when the window has no screen to fit.
    virtual TrimViewRoom ViewRoom() const { return {}; }
};

// The pointer events of the trimming view.
namespace pointer_event {
inline constexpr int kMove = 1;
inline constexpr int kPress = 2;
inline constexpr int kRelease = 3;
}  // namespace pointer_event

// The cursors of the trimming view.
namespace trim_cursor {
inline constexpr int kMove = 135;
inline constexpr int kTurn = 136;
inline constexpr int kTopLeftToBottomRight = 137;
inline constexpr int kTopRightToBottomLeft = 138;
}  // namespace trim_cursor
