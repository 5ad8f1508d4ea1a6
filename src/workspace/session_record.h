#pragma once

#include <string>

// What the workspace knows of the current session beyond its stamp.
struct SessionRecord {
    // Whether the capture files under SessionStamp are this session's: those of a continued
    // session are; a new session makes the stamp its own with its first capture file.
    bool SessionStampOwned = false;
    // The page stored with the session (empty: none).
    std::string SessionPage;
    // A page is loaded only to be listed: nothing is written into its site.
    bool ListingOnly = false;
};
