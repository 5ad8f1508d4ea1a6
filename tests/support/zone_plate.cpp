/*
 * Draws a grey test chart, measures how well a reduced copy kept its detail, and sends pictures
 * through PPM files so that ImageMagick's reduction can be had as well. The measuring never sees
 * the chart itself: it works out each scaled pixel's local frequency from the chart's size and
 * edge frequency, so these must be the values the chart was drawn with. Pictures hold blue, green,
 * red, and the PPM functions swap that order in both directions.
 */
#include "support/zone_plate.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// The mean and RMS about it of a set of values.
struct Spread {
    // Running sums are enough for the RMS: for 118 and 138 the mean is 128 and the mean square
    // 16484, and the root of 16484 - 16384 is 10.
    double sum = 0;
    double squares = 0;
    long long count = 0;

    void Add(double value) {
        sum += value;
        squares += value * value;
        ++count;
    }
    double Rms() const {
        if (count == 0) return 0;
        const double mean = sum / static_cast<double>(count);
        // For values that are all alike, rounding can bring the difference just below zero, whose
        // square root would be NaN.
        return std::sqrt(std::max(0.0, squares / static_cast<double>(count) - mean * mean));
    }
};

}  // namespace

PictureSurface ZonePlate(int width, int height, double edgeFrequency) {
    // The edge lies width / 2 from the centre: an edge frequency of 0.5 on a chart 200 wide gives
    // k = 0.005.
    const double k = edgeFrequency / (width / 2.0);
    PictureSurface chart;
    chart.Create(width, height, 0);
    for (int y = 0; y < height; ++y) {
        // Measured at pixel centres, which keeps the chart symmetric: a height of 4 gives -1.5,
        // -0.5, 0.5 and 1.5.
        const double dy = y + 0.5 - height / 2.0;
        uint8_t* row = chart.RowFromTop(y);
        for (int x = 0; x < width; ++x) {
            const double dx = x + 0.5 - width / 2.0;
            const double value = 128 + kZoneAmplitude * std::cos(kPi * k * (dx * dx + dy * dy));
            // The value stays within 28 to 228, so the cast cannot wrap.
            const auto grey = static_cast<uint8_t>(std::lround(value));
            row[x * 3] = row[x * 3 + 1] = row[x * 3 + 2] = grey;
        }
    }
    return chart;
}

ZoneMeasures MeasureZonePlate(const PictureSurface& scaled, int chartWidth, int chartHeight,
                              double edgeFrequency) {
    const double k = edgeFrequency / (chartWidth / 2.0);
    const double sx = static_cast<double>(chartWidth) / scaled.width;
    const double sy = static_cast<double>(chartHeight) / scaled.height;
    Spread stop;
    Spread pass;
    for (int y = 0; y < scaled.height; ++y) {
        // The row's centre is taken back to chart pixels; the last factor turns cycles per chart
        // pixel into cycles per scaled pixel, so 0.2 becomes 0.4 when the height is halved.
        const double fy = k * std::fabs((y + 0.5) * sy - chartHeight / 2.0) * sy;
        const uint8_t* row = scaled.RowFromTop(y);
        for (int x = 0; x < scaled.width; ++x) {
            const double fx = k * std::fabs((x + 0.5) * sx - chartWidth / 2.0) * sx;
            const double f = std::max(fx, fy);
            const double green = row[x * 3 + 1];
            if (f >= 0.5) {
                stop.Add(green);
            } else if (f >= 0.2 && f <= 0.35) {
                // Frequencies below 0.2 and between 0.35 and 0.5 count in neither measure.
                pass.Add(green);
            }
        }
    }
    return {100 * stop.Rms() / kZoneAmplitude, pass.Rms() / (kZoneAmplitude / std::sqrt(2.0))};
}

bool WritePpm(const PictureSurface& picture, const std::string& path) {
    std::ofstream out(path, std::ios::binary);
    out << "P6\n" << picture.width << " " << picture.height << "\n255\n";
    std::vector<char> row(static_cast<size_t>(picture.width) * 3);
    for (int y = 0; y < picture.height; ++y) {
        const uint8_t* bgr = picture.RowFromTop(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            row[i] = static_cast<char>(bgr[i + 2]);
            row[i + 1] = static_cast<char>(bgr[i + 1]);
            row[i + 2] = static_cast<char>(bgr[i]);
        }
        out.write(row.data(), static_cast<std::streamsize>(row.size()));
    }
    return static_cast<bool>(out);
}

std::optional<PictureSurface> ReadPpm(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string magic;
    int width = 0;
    int height = 0;
    int maximum = 0;
    in >> magic >> width >> height >> maximum;
    // Just one byte of white space parts the header from the pixels; skipping more could swallow
    // pixel bytes that look like white space.
    in.get();
    // Checked before Create(), so that a damaged header does not decide how much is allocated;
    // sides up to 32768 pass.
    if (!in || magic != "P6" || maximum != 255 || width <= 0 || height <= 0 || width > 1 << 15 ||
        height > 1 << 15) {
        return std::nullopt;
    }
    PictureSurface picture;
    picture.Create(width, height, 0);
    std::vector<char> row(static_cast<size_t>(width) * 3);
    for (int y = 0; y < height; ++y) {
        if (!in.read(row.data(), static_cast<std::streamsize>(row.size()))) return std::nullopt;
        uint8_t* bgr = picture.RowFromTop(y);
        for (size_t i = 0; i < row.size(); i += 3) {
            bgr[i] = static_cast<uint8_t>(row[i + 2]);
            bgr[i + 1] = static_cast<uint8_t>(row[i + 1]);
            bgr[i + 2] = static_cast<uint8_t>(row[i]);
        }
    }
    return picture;
}

// The `!` makes convert meet the width and height exactly instead of keeping the picture's
// proportions, so the result has the size asked for.
std::optional<PictureSurface> ImageMagickResize(const PictureSurface& picture, int width,
                                                int height, const std::string& folder) {
    const std::string in = folder + "/imagemagick-in.ppm";
    const std::string out = folder + "/imagemagick-out.ppm";
    if (!WritePpm(picture, in)) return std::nullopt;
    // The paths are the test's own temporary folder's.
    const std::string command = "convert '" + in + "' -resize " + std::to_string(width) + "x" +
                                std::to_string(height) + "! '" + out + "' 2>/dev/null";
    if (std::system(command.c_str()) != 0) return std::nullopt;
    return ReadPpm(out);
}
