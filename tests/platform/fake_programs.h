#pragma once

#include <sys/stat.h>

#include <string>

#include "support/temp_folder.h"

// Writes an executable shell script into `folder` and returns its path.
inline std::string WriteScript(const TempFolder& folder, const std::string& name,
                               const std::string& body) {
    const std::string path = folder.Write(name, "#!/bin/sh\nPATH=/usr/bin:/bin\n" + body);
    chmod(path.c_str(), 0755);
    return path;
}

// A stand-in browser: records its argument vector (NUL-separated) in
// $FAKE_BROWSER_LOG/<pid>.argv and runs until SIGTERM, which it records in <pid>.terminated.
// A stubborn one ignores SIGTERM.
inline std::string WriteFakeBrowser(const TempFolder& folder, const std::string& name,
                                    bool stubborn = false) {
    const std::string onTerm =
        stubborn ? "trap '' TERM\n" : "trap 'echo > \"$log.terminated\"; exit 0' TERM\n";
    return WriteScript(folder, name,
                       "log=\"$FAKE_BROWSER_LOG/$$\"\n" + onTerm +
                           "printf '%s\\0' \"$0\" \"$@\" > \"$log.tmp\"\n"
                           "mv \"$log.tmp\" \"$log.argv\"\n"
                           "while :; do sleep 0.05; done\n");
}
