/*
 * Gathers the run's folders; ExeFolder must be filled first, because SettingsPath is built from
 * it.
 */
#include "base/program_folders.h"

#include "base/file_system.h"
#include "base/settings_file.h"

ProgramFolders ProgramFolders::OfThisRun() {
    ProgramFolders folders;
    folders.ExeFolder = ExecutableFolder();
    folders.SettingsPath = JoinPath(folders.ExeFolder, kSettingsFileName);
    folders.TempFolder = SystemTempFolder();
    return folders;
}
