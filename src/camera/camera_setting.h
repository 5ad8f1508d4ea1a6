#pragma once

#include <string>
#include <vector>

// One setting that the camera offers (ISO, aperture, shutter speed, white balance, image
// format, where photographs are stored), in the camera's own words.
struct CameraSetting {
    enum class Kind { Choice, Range, Toggle };
    // The camera library's key for it ("iso").
    std::string name;
    // The camera's own label ("ISO Speed").
    std::string label;
    Kind kind = Kind::Choice;
    // Choice: what the camera offers, in its order.
    std::vector<std::string> choices;
    // Range: its bounds and step.
    float minimum = 0;
    float maximum = 0;
    float step = 0;
    // The camera's value: one of the choices, the number of a range, "0" or "1".
    std::string value;
};
