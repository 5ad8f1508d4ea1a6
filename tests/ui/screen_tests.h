#pragma once

// The window tests that depend on the screen, run on each of the screens the program must fit
// (the test run gives the screen through the offscreen platform and the scale).
int RunScreenFitTests(int argc, char** argv);
int RunWindowPlacesTests(int argc, char** argv);
