#include <algorithm>
#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "edit/rotate.h"

// The source position of a destination pixel has 10 fraction bits, so the bilinear weights
// are multiples of 1/1024 and the double-precision sum is exactly an integer over 2^20: the
// integer sum below gives the very same bytes.
namespace {

struct Turn {
    int w;
    int h;
    int sine;
    int cosine;
    int cx;
    int cy;
    size_t stride;
};

Turn MakeTurn(int w, int h, double angle) {
    return {w,
            h,
            static_cast<int>(std::sin(angle) * 1024),
            static_cast<int>(std::cos(angle) * 1024),
            w / 2,
            h / 2,
            RowStride(w)};
}

uint8_t ClampedByte(int64_t value) {
    return static_cast<uint8_t>(std::clamp<int64_t>(value, 0, 255));
}

// One destination pixel from its source position in 1/1024 pixels; false when it lies
// outside the source. Near the last column and row the weights leave 0..1 (extrapolation).
inline bool SampleEdge(const Turn& t, const uint8_t* source, int64_t nx, int64_t ny, uint8_t* out) {
    int64_t ix = nx / 1024;
    int64_t iy = ny / 1024;
    if (ix < 0 || ix >= t.w || iy < 0 || iy >= t.h) return false;
    ix = std::min<int64_t>(ix, std::max(0, t.w - 2));
    iy = std::min<int64_t>(iy, std::max(0, t.h - 2));
    const int64_t a = nx - ix * 1024;
    const int64_t b = ny - iy * 1024;
    const int64_t ix1 = std::min<int64_t>(ix + 1, t.w - 1);
    const int64_t iy1 = std::min<int64_t>(iy + 1, t.h - 1);
    const uint8_t* row0 = source + static_cast<size_t>(iy) * t.stride;
    const uint8_t* row1 = source + static_cast<size_t>(iy1) * t.stride;
    for (int c = 0; c < 3; ++c) {
        const int64_t top = row0[ix * 3 + c] * (1024 - a) + row0[ix1 * 3 + c] * a;
        const int64_t bottom = row1[ix * 3 + c] * (1024 - a) + row1[ix1 * 3 + c] * a;
        out[c] = ClampedByte((top * (1024 - b) + bottom * b) / (1 << 20));
    }
    return true;
}

void TurnRows(const Turn& t, const uint8_t* source, uint8_t* destination, int firstRow,
              int endRow) {
    // Inside this band all four neighbours exist and both weights lie in 0..1023.
    const int64_t xLimit = int64_t{t.w - 1} * 1024;
    const int64_t yLimit = int64_t{t.h - 1} * 1024;
    for (int j = firstRow; j < endRow; ++j) {
        const int64_t dy = j - t.cy;
        int64_t nx = int64_t{t.cx} * 1024 - int64_t{t.cosine} * t.cx - t.sine * dy;
        int64_t ny = int64_t{t.cy} * 1024 - int64_t{t.sine} * t.cx + t.cosine * dy;
        uint8_t* out = destination + static_cast<size_t>(j) * t.stride;
        for (int i = 0; i < t.w; ++i, nx += t.cosine, ny += t.sine, out += 3) {
            if (nx >= 0 && ny >= 0 && nx < xLimit && ny < yLimit) {
                const int a = static_cast<int>(nx & 1023);
                const int b = static_cast<int>(ny & 1023);
                const uint8_t* p =
                    source + static_cast<size_t>(ny >> 10) * t.stride + (nx >> 10) * 3;
                const uint8_t* q = p + t.stride;
                for (int c = 0; c < 3; ++c) {
                    const int top = p[c] * 1024 + (p[c + 3] - p[c]) * a;
                    const int bottom = q[c] * 1024 + (q[c + 3] - q[c]) * a;
                    out[c] = static_cast<uint8_t>((top * 1024 + (bottom - top) * b) >> 20);
                }
            } else {
                SampleEdge(t, source, nx, ny, out);
            }
        }
    }
}

}  // namespace

void RotateDibBilinear(int w, int h, const uint8_t* source, uint8_t* destination, double angle,
                       int threads) {
    if (w <= 0 || h <= 0) return;
    const Turn turn = MakeTurn(w, h, angle);
    if (threads <= 0) threads = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    threads = std::min(threads, h);
    if (threads == 1) {
        TurnRows(turn, source, destination, 0, h);
        return;
    }
    std::vector<std::thread> workers;
    workers.reserve(static_cast<size_t>(threads));
    for (int k = 0; k < threads; ++k) {
        const int first = static_cast<int>(int64_t{h} * k / threads);
        const int end = static_cast<int>(int64_t{h} * (k + 1) / threads);
        workers.emplace_back(TurnRows, std::cref(turn), source, destination, first, end);
    }
    for (std::thread& worker : workers) worker.join();
}

void RotateDibBilinearReference(int w, int h, const uint8_t* source, uint8_t* destination,
                                double angle) {
    if (w <= 0 || h <= 0) return;
    const int s = static_cast<int>(std::sin(angle) * 1024);
    const int c = static_cast<int>(std::cos(angle) * 1024);
    const int cx = w / 2;
    const int cy = h / 2;
    const size_t stride = RowStride(w);
    for (int j = 0; j < h; ++j) {
        for (int i = 0; i < w; ++i) {
            const int dx = i - cx;
            const int dy = j - cy;
            const double x = cx + static_cast<double>(int64_t{c} * dx - int64_t{s} * dy) / 1024.0;
            const double y = cy + static_cast<double>(int64_t{s} * dx + int64_t{c} * dy) / 1024.0;
            int ix = static_cast<int>(std::trunc(x));
            int iy = static_cast<int>(std::trunc(y));
            if (ix < 0 || ix >= w || iy < 0 || iy >= h) continue;
            // A picture one pixel wide or high has no second column or row to lean on.
            ix = std::min(ix, std::max(0, w - 2));
            iy = std::min(iy, std::max(0, h - 2));
            const int ix1 = std::min(ix + 1, w - 1);
            const int iy1 = std::min(iy + 1, h - 1);
            const double fx = x - ix;
            const double fy = y - iy;
            const auto at = [&](int px, int py, int channel) {
                return static_cast<double>(
                    source[static_cast<size_t>(py) * stride + px * 3 + channel]);
            };
            for (int channel = 0; channel < 3; ++channel) {
                const double top = at(ix, iy, channel) * (1 - fx) + at(ix1, iy, channel) * fx;
                const double bottom = at(ix, iy1, channel) * (1 - fx) + at(ix1, iy1, channel) * fx;
                const double value = top * (1 - fy) + bottom * fy;
                destination[static_cast<size_t>(j) * stride + i * 3 + channel] =
                    ClampedByte(static_cast<int64_t>(std::trunc(value)));
            }
        }
    }
}
