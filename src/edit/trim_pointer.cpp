/*
 * Turns pointer events and arrow keys into changes of the trim frame and the guide line. A press
 * picks the zone under the pointer, moves then drag that zone, and a release repaints and leaves
 * the zone in lastZone for Nudge to work on. During a drag the lines are inverted straight into
 * the canvas and inverted again to take them off, until Paint rebuilds the canvas. Corner changes
 * by pointer or key follow the slot's proportions and are held to the 4-pixel band and to the
 * turned picture.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>

#include "edit/canvas.h"
#include "edit/trim_session.h"
#include "ports/control_ids.h"
#include "ports/trim_window.h"

namespace {

namespace zone = trim_zone;

// Inside a handle's disc: a squared distance below 16.
bool Near(PicturePoint a, PicturePoint b) {
    const int64_t dx = a.x - b.x;
    const int64_t dy = a.y - b.y;
    // Strictly less, so a point 3 across and 2 down is a hit (13) and one 4 straight across is not
    // (16).
    return dx * dx + dy * dy < 16;
}

// The order settles overlaps: a guide end wins over a corner below it, and a corner over the
// inside. Corner zones are numbered in the order of the corners array, so index 2 gives
// kBottomRight.
int HitZone(const TrimSession& trim, PicturePoint p) {
    if (Near(trim.guide[0], p)) return zone::kGuideStart;
    if (Near(trim.guide[1], p)) return zone::kGuideEnd;
    for (int corner = 0; corner < 4; ++corner) {
        if (Near(trim.frame.corners[static_cast<size_t>(corner)], p))
            return zone::kTopLeft + corner;
    }
    const TrimFrame& f = trim.frame;
    if (f.Left() < p.x && p.x < f.Right() && f.Top() < p.y && p.y < f.Bottom()) {
        return zone::kInside;
    }
    return zone::kNone;
}

bool IsTopCorner(int z) {
    return z == zone::kTopLeft || z == zone::kTopRight;
}
bool IsLeftCorner(int z) {
    return z == zone::kTopLeft || z == zone::kBottomLeft;
}

// The frame's edges while it is being changed.
struct Edges {
    int left;
    int top;
    int right;
    int bottom;
};

// A frame of dw x dh placed with the anchor of corner zone `z` fixed.
void PlaceFromAnchor(Edges& e, int z, int dw, int dh) {
    // A left corner has its anchor on the right edge, so the width is taken off from there: right
    // 104 and dw 100 give left 4.
    if (IsLeftCorner(z)) {
        e.left = e.right - dw;
    } else {
        e.right = e.left + dw;
    }
    if (IsTopCorner(z)) {
        e.top = e.bottom - dh;
    } else {
        e.bottom = e.top + dh;
    }
}

// The four clamps that bring a corner drag back into the band, keeping ratio and anchor.
void ClampToBand(Edges& e, int z, int vw, int vh, int sw, int sh) {
    // The slot's sides must not be zero here; callers check that first. With a 200 x 100 slot, a
    // frame from left -96 to right 104 is cut to width 100 and so to height 50. Each clamp shrinks
    // the frame towards its anchor, so a later one does not push out a side that an earlier one
    // brought in.
    const auto height = [&](int w) { return static_cast<int>(int64_t{sh} * w / sw); };
    const auto width = [&](int h) { return static_cast<int>(int64_t{sw} * h / sh); };
    const auto setHeight = [&](int h) {
        if (IsTopCorner(z)) {
            e.top = e.bottom - h;
        } else {
            e.bottom = e.top + h;
        }
    };
    const auto setWidth = [&](int w) {
        if (IsLeftCorner(z)) {
            e.left = e.right - w;
        } else {
            e.right = e.left + w;
        }
    };
    if (e.left < 4) {
        const int w = e.right - 4;
        e.left = 4;
        setHeight(height(w));
    }
    if (e.top < 4) {
        const int h = e.bottom - 4;
        e.top = 4;
        setWidth(width(h));
    }
    if (e.right > vw - 4) {
        const int w = vw - 4 - e.left;
        e.right = e.left + w;
        setHeight(height(w));
    }
    if (e.bottom > vh - 4) {
        const int h = vh - 4 - e.top;
        e.bottom = e.top + h;
        setWidth(width(h));
    }
}

void InvertOutline(PictureSurface& canvas, const TrimFrame& frame) {
    const auto& c = frame.corners;
    InvertLine(canvas, c[3], c[0]);
    InvertLine(canvas, c[0], c[1]);
    InvertLine(canvas, c[1], c[2]);
    InvertLine(canvas, c[2], c[3]);
}

PicturePoint ToView(int x, int y) {
    return {x - kTrimViewOrigin.x, y - kTrimViewOrigin.y};
}

}  // namespace

void TrimSession::TrackPointer(int x, int y, int event, int slotWidth, int slotHeight) {
    TrimSession& trim = *this;
    PicturePoint p = ToView(x, y);

    // Paint puts the final frame and guide in place of the inverted lines. A release without a
    // drag sets lastZone to kNone, and arrow keys then do nothing.
    if (event == pointer_event::kRelease) {
        Paint();
        if (trim.dragZone >= zone::kGuideStart) trim.dialog->Enable(control::kAngle, true);
        trim.lastZone = trim.dragZone;
        trim.dragZone = zone::kNone;
        return;
    }
    if (event == pointer_event::kPress) {
        // A press always comes with the pointer where it is now.
        if (trim.dragZone == zone::kNone) trim.hoverZone = HitZone(trim, p);
        if (trim.hoverZone != zone::kNone) {
            trim.dragZone = trim.hoverZone;
            if (trim.dragZone == zone::kInside) {
                // Remembers where inside the frame it was gripped, so that the frame does not jump
                // its corner to the pointer on the first move.
                trim.grabOffset = {p.x - trim.frame.Left(), p.y - trim.frame.Top()};
            }
        }
        return;
    }
    if (trim.dragZone == zone::kNone) {
        trim.hoverZone = HitZone(trim, p);
        return;
    }

    // The inner max keeps the upper bound from falling below 4 in a view narrower than 8 pixels,
    // which std::clamp does not allow.
    p.x = std::clamp(p.x, 4, std::max(4, trim.viewWidth - 4));
    p.y = std::clamp(p.y, 4, std::max(4, trim.viewHeight - 4));
    // The press left hoverZone at the gripped zone, so the first move finds nothing inverted to
    // erase. Later moves find kNone and must invert the old lines before guide or frame changes,
    // or those lines would stay on the canvas.
    const bool erase = trim.hoverZone == zone::kNone;
    const int z = trim.dragZone;
    if (z == zone::kGuideStart || z == zone::kGuideEnd) {
        if (erase) InvertLine(trim.canvas, trim.guide[0], trim.guide[1]);
        trim.guide[z == zone::kGuideStart ? 0 : 1] = p;
        InvertLine(trim.canvas, trim.guide[0], trim.guide[1]);
    } else {
        if (erase) InvertOutline(trim.canvas, trim.frame);
        Edges e{trim.frame.Left(), trim.frame.Top(), trim.frame.Right(), trim.frame.Bottom()};
        const int vw = trim.viewWidth;
        const int vh = trim.viewHeight;
        if (z == zone::kInside) {
            const int w = e.right - e.left;
            const int h = e.bottom - e.top;
            e.left = std::max(4, p.x - trim.grabOffset.x);
            e.top = std::max(4, p.y - trim.grabOffset.y);
            e.right = e.left + w;
            e.bottom = e.top + h;
            // The frame is shifted back as a whole, so moving it never changes its size.
            if (e.right > vw - 4) {
                e.right = vw - 4;
                e.left = e.right - w;
            }
            if (e.bottom > vh - 4) {
                e.bottom = vh - 4;
                e.top = e.bottom - h;
            }
        } else if (slotWidth > 0 && slotHeight > 0) {
            // Only the distance to the anchor counts: the frame never flips over it.
            const PicturePoint anchor = trim.frame.corners[static_cast<size_t>(z + 1) % 4];
            // The pointer's distance to the opposite corner, measured against the slot's diagonal,
            // gives the scale: for a 300 x 400 slot, a pointer 150 across and 200 down from the
            // anchor gives 250 / 500 = 0.5 and a frame of 150 x 200.
            const double ax = anchor.x - p.x;
            const double ay = anchor.y - p.y;
            const double sw = slotWidth;
            const double sh = slotHeight;
            const double r = std::sqrt(ax * ax + ay * ay) / std::sqrt(sw * sw + sh * sh);
            PlaceFromAnchor(e, z, static_cast<int>(slotWidth * r + 0.5),
                            static_cast<int>(slotHeight * r + 0.5));
            ClampToBand(e, z, vw, vh, slotWidth, slotHeight);
        }
        TrimFrame proposed;
        proposed.Set(e.left, e.top, e.right, e.bottom);
        // The old frame is the starting point and must lie inside the turn itself; a drag that
        // would reach the white corners stops on the way there.
        trim.frame = TowardsInsideTurn(trim.frame, proposed);
        InvertOutline(trim.canvas, trim.frame);
    }
    // The next move erases what this one drew.
    trim.hoverZone = zone::kNone;
    trim.dialog->RedrawView();
}

// After the first move of a drag hoverZone is kNone, so this returns false and sets no cursor
// until the pointer is tested again.
bool TrimSession::ChooseCursor() const {
    int cursor = 0;
    switch (hoverZone) {
        case zone::kInside:
            cursor = trim_cursor::kMove;
            break;
        case zone::kTopLeft:
        case zone::kBottomRight:
            cursor = trim_cursor::kTopLeftToBottomRight;
            break;
        case zone::kTopRight:
        case zone::kBottomLeft:
            cursor = trim_cursor::kTopRightToBottomLeft;
            break;
        case zone::kGuideStart:
        case zone::kGuideEnd:
            cursor = trim_cursor::kTurn;
            break;
        default:
            return false;
    }
    dialog->SetPointerCursor(cursor);
    return true;
}

// Expects an arrow key. Each change is made on a copy and dropped whole when it breaks a limit,
// where a drag would go as far as it can.
void TrimSession::Nudge(int key, int slotWidth, int slotHeight) {
    constexpr int kLeft = 37;
    constexpr int kUp = 38;
    constexpr int kRight = 39;
    constexpr int kDown = 40;
    TrimSession& trim = *this;
    const int z = trim.lastZone;
    if (z == zone::kNone) return;
    const int dx = key == kLeft ? -1 : key == kRight ? 1 : 0;
    const int dy = key == kUp ? -1 : key == kDown ? 1 : 0;

    if (z == zone::kGuideStart || z == zone::kGuideEnd) {
        std::array<PicturePoint, 2> movedGuide = trim.guide;
        PicturePoint& end = movedGuide[z == zone::kGuideStart ? 0 : 1];
        end = {end.x + dx, end.y + dy};
        if (!trim.InBand(movedGuide[0]) || !trim.InBand(movedGuide[1])) return;
        trim.guide = movedGuide;
        trim.dialog->Enable(control::kAngle, true);
        Paint();
        return;
    }

    TrimFrame movedFrame = trim.frame;
    if (z == zone::kInside) {
        for (PicturePoint& corner : movedFrame.corners) corner = {corner.x + dx, corner.y + dy};
    } else {
        if (slotWidth <= 0 || slotHeight <= 0) return;
        int w = movedFrame.Right() - movedFrame.Left();
        int h = movedFrame.Bottom() - movedFrame.Top();
        // Moving a left or top corner outwards is a negative step but a larger frame, hence the
        // changed sign.
        w += IsLeftCorner(z) ? -dx : dx;
        h += IsTopCorner(z) ? -dy : dy;
        if (dx != 0) {
            // The side along the key leads and the other follows, truncated: with a 200 x 100 slot
            // and a 100 x 50 frame, Right on the bottom-right corner gives 101 x 50, Down gives
            // 102 x 51.
            h = static_cast<int>(int64_t{slotHeight} * w / slotWidth);
        } else {
            w = static_cast<int>(int64_t{slotWidth} * h / slotHeight);
        }
        Edges e{movedFrame.Left(), movedFrame.Top(), movedFrame.Right(), movedFrame.Bottom()};
        PlaceFromAnchor(e, z, w, h);
        movedFrame.Set(e.left, e.top, e.right, e.bottom);
    }
    for (const PicturePoint& corner : movedFrame.corners) {
        if (!trim.InBand(corner)) return;
    }
    if (!InsideTurn(movedFrame)) return;
    trim.frame = movedFrame;
    Paint();
}
