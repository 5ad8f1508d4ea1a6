#pragma once

#include <ctime>
#include <string>

#include "ports/messenger.h"

// The template a new page is written from, and what writing it asks of the program.
struct TemplateInputs {
    const std::string& templatePath;
    // The day the date markers show.
    std::time_t now;
    const Messenger& messenger;
};

// Writes the page at `path` from the template with `count` pictures; `pattern` receives the
// picture name pattern. False when it could not be written; the path then keeps what it held.
bool WritePageFromTemplate(const TemplateInputs& inputs, const std::string& path,
                           std::string& pattern, int count);
