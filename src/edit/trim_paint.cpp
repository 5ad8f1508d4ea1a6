#include "edit/canvas.h"
#include "edit/trim_session.h"
#include "ports/trim_window.h"

namespace {

// Pen colours, 0x00BBGGRR.
constexpr uint32_t kFrameColour = 0xFF0000;
constexpr uint32_t kGuideColour = 0x00FF00;

}  // namespace

// The view picture is made when the shown picture changes; a paint only copies it.
void TrimSession::Paint() {
    canvas = view;
    const auto& c = frame.corners;
    DrawWideLine(canvas, c[3], c[0], kFrameColour);
    DrawWideLine(canvas, c[0], c[1], kFrameColour);
    DrawWideLine(canvas, c[1], c[2], kFrameColour);
    DrawWideLine(canvas, c[2], c[3], kFrameColour);
    for (const PicturePoint& corner : c) DrawHandle(canvas, corner);
    DrawWideLine(canvas, guide[0], guide[1], kGuideColour);
    for (const PicturePoint& end : guide) DrawHandle(canvas, end);
    dialog->RedrawView();
}
