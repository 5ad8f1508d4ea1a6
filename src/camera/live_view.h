#pragma once

#include <string_view>

#include "picture/picture_surface.h"

// The box live frames are decoded into: the view's display size.
constexpr int kLiveViewWidth = 480;
constexpr int kLiveViewHeight = 360;

// The camera's live view as the window shows it: the latest frame, decoded at the size it
// is shown at, and how many frames came since it started.
struct LiveView {
    bool Running = false;
    int Frames = 0;
    PictureSurface Frame;
};

// Decodes the JPEG frame `jpeg` at the library's smallest scale that still covers the frame
// fitted into `boxWidth` x `boxHeight`, then fits it into that box. False, with `frame`
// untouched, for a frame that cannot be read.
bool DecodeLiveFrame(std::string_view jpeg, int boxWidth, int boxHeight, PictureSurface& frame);

// Draws the crop frame of a slot of slotWidth x slotHeight over `frame`: the centred part a
// photograph of the frame's shape is cut to, as an outline, with the rest shaded.
void DrawSlotFrame(PictureSurface& frame, int slotWidth, int slotHeight);
