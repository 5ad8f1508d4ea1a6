#pragma once

#include <string>

// Where the running program keeps its files.
struct ProgramFolders {
    // The program's folder (VEXTRONA_HOME when that is set): settings, captures, templates.
    std::string ExeFolder;
    std::string SettingsPath;
    std::string TempFolder;
    // A failed write of the settings file has been told this session.
    mutable bool SettingsWriteFailureTold = false;

    // The folders of this run, from the executable's place and the environment.
    static ProgramFolders OfThisRun();
};
