/*
 * Holds the table that ties each command word to its usage line, help text and run function, and
 * gives access to it as a whole or by name. A run function receives its own table row as self and
 * can hand it to UsageError, so a message about bad words ends with the usage of that very
 * command. The table is constant and its texts are literals, so pointers and views into it stay
 * valid while the program runs.
 */
#include "cli/cli_commands.h"

namespace {

// The values follow the field order of CliCommand: name, usage, description, run. The descriptions
// repeat limits and defaults that the run functions hold themselves, such as -50 to 50 for adjust
// and 3 seconds for live, so a change in one place has to be made in the other.
constexpr CliCommand kCommands[] = {
    {"page", "page PAGE [--working FILE] [--json]",
     "Reads the page's image slots and prints one line per slot: number, picture file and\n"
     "size, or \"missing\" for a picture that cannot be read. Nothing is written into the\n"
     "page's site: missing pictures get no placeholder.",
     RunPageCommand},
    {"new", "new TEMPLATE NEWPAGE COUNT [--size WxH]",
     "Writes NEWPAGE from TEMPLATE with COUNT pictures, makes their numbered placeholders\n"
     "(WxH, else the default size; existing pictures are kept) and reads the new page.\n"
     "An existing NEWPAGE is replaced only when --yes comes before the command.",
     RunNewCommand},
    {"import", "import PAGE SLOT PHOTO [--size WxH]",
     "Copies the photograph PHOTO (JPEG, PNG, TIFF, HEIF or a camera's RAW file) as the\n"
     "slot's capture file and fits it into the slot, as File > Open does; --size sets the\n"
     "slot's pixel size first.",
     RunImportCommand},
    {"rotate", "rotate PAGE SLOT [--left|--right|--half]",
     "Turns the slot's picture and stores it, as the rotate commands do: by 90 degrees\n"
     "counter-clockwise as the Rotate command does (--left, when none is given), clockwise\n"
     "(--right) or by 180 degrees (--half). A JPEG picture of whole 8- or 16-pixel blocks is\n"
     "turned without re-encoding.",
     RunRotateCommand},
    {"undo", "undo PAGE SLOT",
     "Stores the slot's picture from one step back in its history, as Undo does; exit\n"
     "status 1 when there is nothing to undo.",
     RunUndoCommand},
    {"redo", "redo PAGE SLOT",
     "Stores the slot's picture from one step forward in its history, as Redo does; exit\n"
     "status 1 when there is nothing to redo.",
     RunRedoCommand},
    {"adjust", "adjust PAGE SLOT [--brightness B] [--contrast C]",
     "Applies brightness B and contrast C (each -50 to 50, 0 when not given) to the slot's\n"
     "picture and stores it, as OK in the brightness and contrast dialog does.",
     RunAdjustCommand},
    {"trim", "trim PAGE SLOT --frame L,T,R,B [--angle-guide X1,Y1,X2,Y2] [--size WxH]",
     "Cuts the slot's picture again from its capture file, as OK in the trimming dialog\n"
     "does. The frame and the guide are in pixels of the dialog's view: the capture file\n"
     "scaled to 610 on its long side (a 3000x2000 photograph gives a 610x406 view), with\n"
     "both inside 4 pixels from the edges. With --angle-guide the picture is first turned\n"
     "so that the line from X1,Y1 to X2,Y2 becomes level or plumb, as the ANGLE button\n"
     "does. --size is the target size (else the slot's size, turned to the photograph's\n"
     "orientation).",
     RunTrimCommand},
    {"shoot", "shoot PAGE [--slots N] [--timeout S]",
     "Opens the camera set up in the settings file, takes N photographs (1 when not given)\n"
     "into consecutive slots from the first with continuous shooting, closes the camera\n"
     "and prints the filled slots as the page command does. Each photograph is waited for\n"
     "up to S seconds (60 when not given); for a watched folder that is the wait for the\n"
     "next file.",
     RunShootCommand},
    {"live", "live PAGE [--seconds S] [--frame FILE]",
     "Opens the camera set up in the settings file and runs its live view for S seconds\n"
     "(3 when not given), then prints the frames received and the frames per second as\n"
     "\"frames N fps F\". With --frame the last frame is written to FILE as JPEG, with the\n"
     "first slot's crop frame drawn over it.",
     RunLiveCommand},
};

}  // namespace

// The span refers to the table itself and keeps its order; nothing is copied.
std::span<const CliCommand> CliCommands() {
    return kCommands;
}

// The whole name must match, including case: "undo" is found, "Undo" and "und" are not. Null means
// there is no such command, so callers test the result before using it.
const CliCommand* FindCliCommand(std::string_view name) {
    for (const CliCommand& command : kCommands) {
        if (command.name == name) return &command;
    }
    return nullptr;
}

// With an empty reason the usage line is printed alone, as the edit commands do for a wrong number
// of positional words.
int UsageError(const CliCommand& command, const std::string& reason, const CommandOutput& io) {
    if (!reason.empty()) std::fprintf(io.err, "vextrona-cli: %s\n", reason.c_str());
    // A string_view need not end in a null, so its length goes along as the precision of %.*s.
    std::fprintf(io.err, "usage: vextrona-cli [--yes] %.*s\n",
                 static_cast<int>(command.usage.size()), command.usage.data());
    return kExitUsage;
}
