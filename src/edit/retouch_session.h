#pragma once

#include "picture/picture_surface.h"

class RetouchWindow;

// The open brightness and contrast dialog: its two settings and the display buffer as it
// was when the dialog opened, which every preview starts from.
struct RetouchSession {
    RetouchSession(RetouchWindow& window, const PictureSurface& shown);

    // A slider notification: its scroll code (ports/retouch_window.h), the slider and the
    // position it carries; the setting follows, within the sliders' range.
    void Scroll(int code, int sliderId, int position);
    // Both settings and sliders back to 0.
    void Reset();
    // The saved buffer with both settings applied, never the last preview adjusted again, so
    // that rounding never adds up.
    void PreviewInto(PictureSurface& display) const;

    RetouchWindow* dialog = nullptr;
    int brightness = 0;
    int contrast = 0;
    PictureSurface saved;
};
