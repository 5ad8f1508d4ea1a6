#pragma once

#include <string>
#include <string_view>

#include "picture/quarter_turn.h"

// The JPEG stream `jpeg` turned without decoding: its DCT blocks are moved, so no pixel
// changes. False, with `turned` untouched, when the picture is not made of whole blocks in
// the direction that would move its edge blocks, or when it carries metadata (an EXIF
// orientation, a colour profile) that reading applies and a plain turn would lose.
bool TurnJpegLosslessly(std::string_view jpeg, QuarterTurn turn, std::string& turned);
