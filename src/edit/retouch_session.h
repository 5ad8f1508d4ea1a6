#pragma once

#include "picture/picture_surface.h"

class RetouchWindow;

// The open brightness and contrast dialog: its two settings and the display buffer as it
// was when the dialog opened, which every preview starts from.
struct RetouchSession {
    RetouchWindow* dialog = nullptr;
    int brightness = 0;
    int contrast = 0;
    PictureSurface saved;
};
