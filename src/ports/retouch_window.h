#pragma once

// The brightness and contrast dialog as the engine sees it: two sliders by their ids.
class RetouchWindow {
  public:
    virtual ~RetouchWindow() = default;
    virtual int SliderPosition(int sliderId) const = 0;
    // Sets range and position; the slider is redrawn.
    virtual void SetSlider(int sliderId, int minimum, int maximum, int position) = 0;
};

// What a slider notification reports.
namespace scroll_code {
inline constexpr int kLineLeft = 0;
inline constexpr int kLineRight = 1;
inline constexpr int kPageLeft = 2;
inline constexpr int kPageRight = 3;
inline constexpr int kThumbPosition = 4;
inline constexpr int kThumbTrack = 5;
inline constexpr int kEndScroll = 8;
}  // namespace scroll_code
