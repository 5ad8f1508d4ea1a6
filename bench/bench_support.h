#pragma once

#include <benchmark/benchmark.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "picture/picture_surface.h"

// Smooth light and colour gradients with a fine texture and sensor-like noise, so that
// its JPEG costs as much to decode as a photograph.
PictureSurface SyntheticPhotograph(int width, int height);

// A new empty folder under the temporary folder.
std::filesystem::path MakeBenchFolder();

// The console report, keeping each benchmark's time (ms) for the summary.
class SummaryReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override;
    std::map<std::string, double> milliseconds;
};

// Prints every time, then the ratio what / over for each pair, with its goal when given.
struct Ratio {
    std::string what;
    std::string over;
    std::string label;
    double goal = 0;  // the ratio must stay at or below it; 0 for none
};
void PrintSummary(const std::map<std::string, double>& milliseconds,
                  const std::vector<Ratio>& ratios);
