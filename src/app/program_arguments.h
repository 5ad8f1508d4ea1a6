#pragma once

#include <optional>
#include <string>
#include <vector>

#include "workspace/interface_language.h"

// What the window program's command line asks for. Our own words are read first; only the
// options that are Qt's own go on to Qt, so a page is never taken for one of them.
struct ProgramArguments {
    std::optional<std::string> page;
    // Qt's options in the order given, each in the form Qt reads, values as their own words.
    std::vector<std::string> qtArguments;
    // The language of this run when --lang names one; else the settings file's.
    std::optional<InterfaceLanguage> language;
    bool help = false;
    bool version = false;
    // --log: the camera's conversation goes to the camera log in the program's home.
    bool cameraLog = false;
    // Why the line cannot be taken, in words; empty when it can.
    std::string error;
};

// `words` are the arguments after the program's name. `--` ends the options: every word after
// it is a page, whatever it begins with.
ProgramArguments ReadProgramArguments(const std::vector<std::string>& words);

// The text of --help.
std::string ProgramHelpText();
