#pragma once

#include "page/private_folder.h"

// How the browser shows the working page.
struct BrowserPreview {
    // -1: the page is not shown in a browser; 0: it is shown; 1: it is shown at the current slot.
    int UpdateBrowser = 0;
    // The recorded browser reloads the page itself at each change signalled to it.
    bool BrowserFollows = false;
    // The number of the last change signalled to the browser.
    long long BrowserChange = 0;
    // Holds the working page, its state script and the browser's profile.
    PrivateFolder WorkingFolder;
};
