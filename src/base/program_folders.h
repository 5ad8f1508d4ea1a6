#pragma once

#include <string>

// Where the running program keeps its files.
struct ProgramFolders {
    // The program's folder (VEXTRONA_HOME when that is set): settings, captures, templates.
    std::string ExeFolder;
    std::string SettingsPath;
    std::string TempFolder;

    // The folders of this run, from the executable's place and the environment.
    static ProgramFolders OfThisRun();
};
