#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

// The program's own pictures, by their resource names ("PREVIOUSU", "toolbar"), drawn from
// their SVG at their own size in pixels with `devicePixelRatio` device pixels to a pixel.
QPixmap Artwork(const QString& name, qreal devicePixelRatio);

// Button `index` (0-based) of the tool bar strip, 16 by 15 pixels.
QPixmap ToolBarPicture(int index, qreal devicePixelRatio);

// The icon of tool bar button `index`, sharp at the usual scales.
QIcon ToolBarIcon(int index);

// The program's icon, the one the desktop shows for it.
QIcon ProgramIcon();
