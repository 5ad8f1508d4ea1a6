#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The photographs of the folder named by VEXTRONA_SIM_PHOTOS: its .jpg and .JPG files in
// name order, starting again after the last. `turn` counts the photographs taken so far.
std::string PhotoForTurn(int turn);
// The bytes of `path`; false when it cannot be read.
bool ReadPhoto(const std::string& path, std::vector<uint8_t>& bytes);
