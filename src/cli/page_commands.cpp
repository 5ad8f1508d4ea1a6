/*
 * Three commands on pages of picture slots: one lists the slots, one puts a picture file into a
 * slot, one makes a page from a template. Each checks the form of its words before it opens or
 * makes a page, and turns the outcome of the workspace calls into the exit status. Choices such as
 * the slot size travel in fields of the workspace, so they are set before the call that does the
 * work.
 */
#include <cstdint>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "cli/arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "cli/json_text.h"
#include "cli/slot_lines.h"
#include "page/page_scanner.h"
#include "workspace/workspace.h"

namespace {

void PrintJson(const std::vector<SlotLine>& lines, const std::string& page,
               const CommandOutput& io) {
    std::string json = "{\"page\":" + JsonString(page) + ",\"slots\":[";
    for (const SlotLine& line : lines) {
        // Numbers start at 1, so slot 1 alone goes without a comma; this needs a list that begins
        // with slot 1, as the page command builds it.
        if (line.number > 1) json += ',';
        json += "{\"number\":" + std::to_string(line.number) + ",\"path\":" + JsonString(line.path);
        // Each branch closes the slot's object itself; a picture whose size cannot be read gets no
        // width or height.
        if (line.readable) {
            json += ",\"width\":" + std::to_string(line.width) +
                    ",\"height\":" + std::to_string(line.height) + '}';
        } else {
            json += ",\"missing\":true}";
        }
    }
    json += "]}\n";
    std::fputs(json.c_str(), io.out);
}

}  // namespace

int RunPageCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--working"}, {"--json"})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 1) return UsageError(self, "", io);
    const std::string& page = line.Positional()[0];
    // A listing leaves the site as it is: missing pictures are listed as missing.
    ws.session.ListingOnly = true;
    if (!OpenCommandPage(ws, page)) return kExitFailed;

    std::vector<SlotLine> slots;
    for (int index = 0; index < ws.openPage.SlotCount; ++index)
        slots.push_back(DescribeSlot(ws, index));
    // Copied ahead of any listing, so a failed copy leaves standard output empty.
    if (const std::optional<std::string> working = line.Value("--working")) {
        // The program's own working page, as long as the page made it.
        if (!CopyFileAtomically(ws.openPage.WorkingPagePath, *working, SIZE_MAX)) {
            std::fprintf(io.err, "vextrona-cli: cannot write the working page to %s\n",
                         working->c_str());
            return kExitFailed;
        }
    }
    if (line.Has("--json")) {
        PrintJson(slots, page, io);
    } else {
        PrintSlotLines(slots, io.out);
    }
    return kExitDone;
}

int RunImportCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--size"}, {})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 3) return UsageError(self, "", io);
    const std::optional<int> slot = ParseNumber(line.Positional()[1]);
    if (!slot) return UsageError(self, "SLOT is not a number", io);
    std::optional<PixelSize> size;
    if (const std::optional<std::string> text = line.Value("--size")) {
        size = ParsePixelSize(*text);
        if (!size) return UsageError(self, "--size wants WIDTHxHEIGHT, both above 0", io);
    }
    if (!OpenCommandPage(ws, line.Positional()[0])) return kExitFailed;
    // The slot can be checked only against an open page, so this usage error comes later than the
    // others.
    if (!SelectSlot(ws, *slot)) {
        return UsageError(self, "the page has no slot " + line.Positional()[1], io);
    }
    // Written after the selection, so a given size has the last word before the picture is opened;
    // without --size the fields stay as they are.
    if (size) {
        ws.slotPicture.SlotWidth = size->width;
        ws.slotPicture.SlotHeight = size->height;
    }
    return ws.OpenPicture(line.Positional()[2]) ? kExitDone : kExitFailed;
}

namespace {

// Anything at all, also a link that leads nowhere, which a write would replace.
bool AnythingAt(const std::string& path) {
    // With an error code the call does not throw. A failure other than not finding the path, such
    // as a folder that may not be searched, gives another type and so counts as something there.
    std::error_code error;
    return std::filesystem::symlink_status(FsPath(path), error).type() !=
           std::filesystem::file_type::not_found;
}

}  // namespace

int RunNewCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                  const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--size"}, {})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 3) return UsageError(self, "", io);
    const std::optional<int> count = ParseNumber(line.Positional()[2]);
    // Text that is no number gives an empty result, so that is tested before the value is read.
    if (!count || *count < 1 || *count > kLargestSlotNumber) {
        return UsageError(self, "COUNT must be a number from 1 to 9999", io);
    }
    PixelSize size{ws.pictureSettings.DefaultWidth, ws.pictureSettings.DefaultHeight};
    if (const std::optional<std::string> text = line.Value("--size")) {
        const std::optional<PixelSize> given = ParsePixelSize(*text);
        if (!given) return UsageError(self, "--size wants WIDTHxHEIGHT, both above 0", io);
        size = *given;
    }
    const std::string page = AbsolutePath(line.Positional()[1]);
    // The save dialog asks before it replaces a file; here the question is --yes.
    if (AnythingAt(page) && !io.answerYes) {
        // The option must stand before the command because main reads it there; after the command
        // it would reach this command's own parser, which is told only of --size.
        std::fprintf(io.err,
                     "vextrona-cli: %s already exists; give --yes before the command to replace "
                     "it\n",
                     page.c_str());
        return kExitFailed;
    }
    ws.PrepareBrowser();
    ws.browser.UpdateBrowser = -1;
    // MakePageFromTemplate is given just the page and the count, so the template and the slot size
    // must already be in the workspace.
    ws.newPage.TemplatePath = AbsolutePath(line.Positional()[0]);
    ws.slotPicture.SlotWidth = size.width;
    ws.slotPicture.SlotHeight = size.height;
    return ws.MakePageFromTemplate(page, *count) ? kExitDone : kExitFailed;
}
