#pragma once

#include "picture/picture_surface.h"

// The slot picture as it was before the last edit, which Undo brings back.
struct UndoCopy {
    PictureSurface Backup;
    int BackupWidth = 0;
    int BackupHeight = 0;
    int UndoAvailable = 0;
};
