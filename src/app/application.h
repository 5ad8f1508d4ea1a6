#pragma once

// Runs the program: `vextrona [PAGE]`, `--help`, `--version`.
int RunApplication(int argc, char** argv);
