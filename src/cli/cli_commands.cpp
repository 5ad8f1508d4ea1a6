#include "cli/cli_commands.h"

namespace {

constexpr CliCommand kCommands[] = {
    {"page", "page PAGE [--working FILE] [--json]",
     "Reads the page's image slots and prints one line per slot: number, picture file and\n"
     "size, or \"missing\" for a picture that cannot be read.",
     RunPageCommand},
    {"new", "new TEMPLATE NEWPAGE COUNT [--size WxH]",
     "Writes NEWPAGE from TEMPLATE with COUNT pictures, makes their numbered placeholders\n"
     "(WxH, else the default size; existing pictures are kept) and reads the new page.",
     RunNewCommand},
    {"import", "import PAGE SLOT PHOTO [--size WxH]",
     "Copies the JPEG file PHOTO as the slot's capture file and fits it into the slot, as\n"
     "File > Open does; --size sets the slot's pixel size first.",
     RunImportCommand},
};

}  // namespace

std::span<const CliCommand> CliCommands() {
    return kCommands;
}

const CliCommand* FindCliCommand(std::string_view name) {
    for (const CliCommand& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

int UsageError(const CliCommand& command, const std::string& reason, const CommandOutput& io) {
    if (!reason.empty()) std::fprintf(io.err, "vextrona-cli: %s\n", reason.c_str());
    std::fprintf(io.err, "usage: vextrona-cli [--yes] %.*s\n",
                 static_cast<int>(command.usage.size()), command.usage.data());
    return kExitUsage;
}
