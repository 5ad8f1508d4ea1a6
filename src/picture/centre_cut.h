#pragma once

#include "picture/stretch.h"

// The largest centred part of a sourceWidth x sourceHeight picture that has the aspect
// ratio of a targetWidth x targetHeight one (integer arithmetic, quotients truncated), never
// less than one pixel either way. All four sizes must be above 0.
PictureRect CentreCut(int sourceWidth, int sourceHeight, int targetWidth, int targetHeight);

// `rect`, given in a picture of fullWidth x fullHeight, in the same picture held at
// pictureWidth x pictureHeight (a reduced decode); at least one pixel each way.
PictureRect ScaleRect(PictureRect rect, int fullWidth, int fullHeight, int pictureWidth,
                      int pictureHeight);
