#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "picture/picture_surface.h"
#include "picture/stretch.h"

class TrimWindow;
struct TrimViewRoom;

// What the pointer is over or drags in the trimming view.
namespace trim_zone {
inline constexpr int kNone = -1;
inline constexpr int kInside = 0;
inline constexpr int kTopLeft = 1;
inline constexpr int kTopRight = 2;
inline constexpr int kBottomRight = 3;
inline constexpr int kBottomLeft = 4;
inline constexpr int kGuideStart = 5;
inline constexpr int kGuideEnd = 6;
}  // namespace trim_zone

// The crop frame's corners clockwise from the top-left; always axis-aligned.
struct TrimFrame {
    std::array<PicturePoint, 4> corners{};

    int Left() const { return corners[0].x; }
    int Top() const { return corners[0].y; }
    int Right() const { return corners[2].x; }
    int Bottom() const { return corners[2].y; }
    // Sets the frame from its edges.
    void Set(int left, int top, int right, int bottom);
};

// The open trimming dialog. View coordinates: (0, 0) is the top-left pixel of the scaled
// picture, which the dialog shows at client point (32, 68).
struct TrimSession {
    TrimWindow* dialog = nullptr;
    int viewWidth = 0;
    int viewHeight = 0;
    TrimFrame frame;
    // The frame as the dialog opened with it.
    TrimFrame openingFrame;
    int dragZone = trim_zone::kNone;
    PicturePoint grabOffset;
    int hoverZone = trim_zone::kNone;
    int lastZone = trim_zone::kNone;
    // Radians, the sum of every straightening since the dialog opened.
    double angle = 0;
    std::array<PicturePoint, 2> guide{};
    // The capture file the source was read from.
    std::string capturePath;
    // The capture picture at full size, and its straightened copy once there is one.
    PictureSurface source;
    PictureSurface rotated;
    // The shown picture (source or straightened copy) reduced to the view once per change.
    PictureSurface view;
    // What the dialog shows: the view with the frame and the guide, plus rubber bands.
    PictureSurface canvas;

    // Whether the user changed the frame or straightened the picture since the dialog opened.
    bool Changed() const;
    // A view larger than the room keeps its shape at the largest size that fits, at least one
    // pixel each way.
    void FitView(TrimViewRoom room);
    // Whether the point lies in the band 4 pixels inside the view's edges.
    bool InBand(PicturePoint point) const;
    // Turns the source by the guide's angle on top of the turns before it, into `rotated`
    // and `view`, and turns the guide with it. Needs a source.
    void Straighten();
    // Draws the view, frame and guide into the canvas and shows it.
    void Paint();
    // The framed part of the source, in source pixels.
    PictureRect SourceCut() const;
    // The part of the source that `f` frames, in source pixels.
    PictureRect SourceCutOf(const TrimFrame& f) const;
    // Whether every pixel that `f` cuts from the straightened copy comes from the picture,
    // none from the white that the turn leaves in the corners; always so before a turn.
    bool InsideTurn(const TrimFrame& f) const;
    // After a turn: `f` when it lies in the band and inside the turn, else a frame of its
    // proportions that does, no larger than the largest one, its centre moved as little as
    // it takes. Before a turn: `f`.
    TrimFrame FittedInsideTurn(const TrimFrame& f) const;
    // The frame changed from `from` towards `to`, both in the band, only as far as it stays
    // inside the turn; `from` must lie inside it.
    TrimFrame TowardsInsideTurn(const TrimFrame& from, const TrimFrame& to) const;
    // The picture the frame cuts from: the straightened copy once there is one.
    const PictureSurface& Shown() const;
    // The pointer in dialog client coordinates; `event` from ports/trim_window.h. A corner
    // keeps the frame at the proportions of the slot's target size.
    void TrackPointer(int x, int y, int event, int slotWidth, int slotHeight);
    // Sets the cursor for the zone under the pointer; false over none.
    bool ChooseCursor() const;
    // Moves the zone last dragged by one pixel for an arrow key (IsArrowKey), as far as the
    // band allows.
    void Nudge(int key, int slotWidth, int slotHeight);
};

// The arrow keys' virtual key codes, left, up, right, down.
inline constexpr bool IsArrowKey(int key) {
    return key >= 37 && key <= 40;
}

// Where the dialog's client area shows view pixel (0, 0).
inline constexpr PicturePoint kTrimViewOrigin{32, 68};
// The longer side of the trimming view.
inline constexpr int kTrimViewLongSide = 610;

// a * b / c, truncated towards zero, without overflowing on the way: a side of the view, the
// frame or the slot scaled by a ratio of two others.
inline constexpr int Scaled(int a, int b, int c) {
    return static_cast<int>(int64_t{a} * b / c);
}
