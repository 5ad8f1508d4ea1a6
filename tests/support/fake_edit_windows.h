/*
 * Lets the retouch and trimming code run without real windows. Slider state is kept in two maps.
 * The trimming window passes its control calls on to a FakeControls, so text callbacks and the
 * defaults of untouched controls are the same as there, while requests to the window itself become
 * a counter, flags or the last value given.
 */
#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "ports/retouch_window.h"
#include "ports/trim_window.h"
#include "support/fake_view.h"

// The brightness and contrast dialog's two sliders.
class FakeRetouchWindow : public RetouchWindow {
  public:
    int SliderPosition(int id) const override {
        const auto it = positions.find(id);
        return it == positions.end() ? 0 : it->second;
    }
    void SetSlider(int id, int minimum, int maximum, int position) override {
        // The range is recorded, but the position is stored as given, without clamping to it, so a
        // test sees a position outside the range.
        ranges[id] = {minimum, maximum};
        positions[id] = position;
    }

    std::map<int, int> positions;
    std::map<int, std::pair<int, int>> ranges;
};

// The trimming dialog: controls in maps, and what the engine asked of the window.
class FakeTrimWindow : public TrimWindow {
  public:
    std::string Text(int id) const override { return controls.Text(id); }
    void SetText(int id, const std::string& text) override { controls.SetText(id, text); }
    bool Checked(int id) const override { return controls.Checked(id); }
    void SetChecked(int id, bool checked) override { controls.SetChecked(id, checked); }
    void Enable(int id, bool enabled) override { controls.Enable(id, enabled); }
    bool Enabled(int id) const override { return controls.Enabled(id); }
    void ShowWindow(bool shown) override { controls.ShowWindow(shown); }
    void Show(int id, bool shown) override { controls.Show(id, shown); }
    void RedrawView() override { ++redraws; }
    void ResizeWindow(int width, int height) override { size = {width, height}; }
    void PostCloseRequest() override { closePosted = true; }
    void SetPointerCursor(int cursorId) override { cursor = cursorId; }
    void FocusWindow() override { focused = true; }

    FakeControls controls;
    int redraws = 0;
    // The last size asked for, 0 x 0 until the first request.
    std::pair<int, int> size{0, 0};
    bool closePosted = false;
    int cursor = 0;
    bool focused = false;
};
