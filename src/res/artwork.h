#pragma once

#include <QPixmap>
#include <QString>

// The program's own pictures, by their resource names ("PREVIOUSU", "toolbar", "vextrona").
QPixmap Artwork(const QString& name);

// Button `index` (0-based) of the tool bar strip, 16 by 15 pixels.
QPixmap ToolBarPicture(int index);
