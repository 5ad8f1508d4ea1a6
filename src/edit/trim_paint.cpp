#include "edit/canvas.h"
#include "ports/trim_window.h"
#include "workspace/workspace.h"

namespace {

// Pen colours, 0x00BBGGRR.
constexpr uint32_t kFrameColour = 0xFF0000;
constexpr uint32_t kGuideColour = 0x00FF00;

}  // namespace

// The view picture is made when the shown picture changes; a paint only copies it.
void Workspace::PaintTrimView() {
    if (Trimming == nullptr) return;
    TrimSession& trim = *Trimming;
    trim.canvas = trim.view;
    const auto& c = trim.frame.corners;
    DrawWideLine(trim.canvas, c[3], c[0], kFrameColour);
    DrawWideLine(trim.canvas, c[0], c[1], kFrameColour);
    DrawWideLine(trim.canvas, c[1], c[2], kFrameColour);
    DrawWideLine(trim.canvas, c[2], c[3], kFrameColour);
    for (const PicturePoint& corner : c) DrawHandle(trim.canvas, corner);
    DrawWideLine(trim.canvas, trim.guide[0], trim.guide[1], kGuideColour);
    for (const PicturePoint& end : trim.guide) DrawHandle(trim.canvas, end);
    trim.dialog->RedrawView();
}
