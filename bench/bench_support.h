#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "picture/picture_surface.h"

// Smooth light and colour gradients with a fine texture and sensor-like noise, so that
// its JPEG costs as much to decode as a photograph.
PictureSurface SyntheticPhotograph(int width, int height);

// The yardstick for the picture reader: libjpeg-turbo's own fastest interface reads the
// file and decodes it to blue, green, red rows, bottom row first, at the library's scale
// that gives width x height. `output` must hold the rows.
bool DecodeWithTurbo(const std::string& path, int width, int height, std::vector<uint8_t>& output);

// A new empty folder under the temporary folder.
std::filesystem::path MakeBenchFolder();

// The ratio of two benchmarks' times, what / over, with its goal when given.
struct Ratio {
    std::string what;
    std::string over;
    std::string label;
    double goal = 0;  // the ratio must stay at or below it; 0 for none
};

// A benchmark timed in milliseconds.
struct Timed {
    std::string name;
    void (*run)(benchmark::State&);
};

// Runs the benchmarks the command line selects, then prints every time and the ratios.
void RunAndSummarise(const std::vector<Timed>& benchmarks, const std::vector<Ratio>& ratios);
