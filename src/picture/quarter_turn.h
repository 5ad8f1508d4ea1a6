#pragma once

// How a picture is turned on screen: by 90 degrees counter-clockwise or clockwise, or by 180.
enum class QuarterTurn { kLeft, kRight, kHalf };
