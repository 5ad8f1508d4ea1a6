#pragma once

#include <string>

// What a new page is made from.
struct NewPageSetup {
    // The template of the new-page dialog.
    std::string TemplatePath;
};
