#pragma once

#include <cstdint>
#include <string>
#include <vector>

// The photographs of the folder named by VEXTRONA_SIM_PHOTOS: its .jpg and .JPG files in
// name order, starting again after the last. The folder is read at every photograph, so files
// may be added while a simulated camera runs.
// The photograph for `turn` (0 for the first taken); empty when the folder holds none.
std::string SimPhotoPath(int turn);
// The bytes of `path`; false when it cannot be read.
bool ReadSimPhoto(const std::string& path, std::vector<uint8_t>& bytes);

// The photographs one after another.
class SimPhotos {
  public:
    // The bytes of the next photograph; empty when the folder holds none.
    std::string Next();

  private:
    int turn_ = 0;
};
