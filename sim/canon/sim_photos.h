#pragma once

#include <string>
#include <vector>

// The photographs of the folder named by VEXTRONA_SIM_PHOTOS: its .jpg and .JPG files in
// name order, one after another, starting again after the last. The folder is read at every
// photograph, so files may be added while the camera runs.
class SimPhotos {
  public:
    // The bytes of the next photograph; empty when the folder holds none.
    std::string Next();

  private:
    size_t next_ = 0;
};
