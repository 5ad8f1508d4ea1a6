#pragma once

#include <string>

// Makes a device like /dev/zero at `path`, of the test's own: a write that wrongly follows a
// link to it replaces only this node, never the system's. False when no device can be made
// (without root rights).
bool MakeZeroDevice(const std::string& path);
