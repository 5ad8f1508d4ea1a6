#pragma once

#include "nikon_sim_control.h"

// The settings of a fresh module: a camera attached, files in one piece, and whatever the
// environment asks for (for a demo run).
void InitialiseFromEnvironment(NikonSimControl& control);
