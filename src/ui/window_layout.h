#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <optional>

// Where the program's windows go in the available area of a screen. Rectangles are window
// frames (a window with its title bar and borders), in device-independent pixels.

// The main window's frame at the first start: the area's top-left corner.
QPoint FirstMainWindowPlace(const QRect& area);

// The controller's frame at the first start: below the main window when it fits there, else
// to its right at its top, moved back into the area where it would leave it.
QPoint FirstControllerPlace(const QRect& area, const QRect& mainFrame, QSize controllerFrame);

// The browser's frame: the wider free strip of the area beside the main window, less the
// part above or below the controller where the controller lies in it. None when the strip is
// too small to show a page (the browser then goes where it likes).
std::optional<QRect> BrowserFrame(const QRect& area, const QRect& mainFrame,
                                  const QRect& controllerFrame);
