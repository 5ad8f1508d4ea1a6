/*
 * Runs the commands that edit one slot's picture: rotate, undo, redo, adjust and trim. Each checks
 * its words first, then loads the page and selects the slot through OpenSlot, and then calls the
 * Workspace method that does the edit. Bad words end in a usage error, a page that does not open
 * or an edit that does not succeed in the failure status. Trimming has one more stage, because its
 * frame and guide can be checked against the view only after BeginTrimming.
 */
#include <optional>
#include <string>
#include <vector>

#include "cli/arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "edit/trim_session.h"
#include "workspace/workspace.h"

namespace {

// The error text in RunAdjustCommand and the command's help spell this limit out, so they change
// together with it.
constexpr int kRetouchLimit = 50;
constexpr const char* kSizeRule = "--size wants WIDTHxHEIGHT, both above 0";

// Loads the page with slot `slotText` current; the exit status when that fails.
std::optional<int> OpenSlot(const CliCommand& self, Workspace& ws, const std::string& page,
                            const std::string& slotText, const CommandOutput& io) {
    // SLOT is parsed before the page is loaded, so a word that is no number costs no loading; a
    // number outside the page's slots shows only afterwards. An empty result means success, and
    // callers return the status when there is one.
    const std::optional<int> slot = ParseNumber(slotText);
    if (!slot) return UsageError(self, "SLOT is not a number", io);
    if (!OpenCommandPage(ws, page)) return kExitFailed;
    if (!SelectSlot(ws, *slot)) return UsageError(self, "the page has no slot " + slotText, io);
    return std::nullopt;
}

// A slider value of the brightness and contrast dialog; 0 when the option is not given.
std::optional<int> RetouchValue(const CommandLine& line, const char* option) {
    const std::optional<std::string> text = line.Value(option);
    if (!text) return 0;
    const std::optional<int> value = ParseNumber(*text);
    // An empty result marks bad input, as distinct from the 0 of a missing option: "-50" passes,
    // "51" does not.
    if (!value || *value < -kRetouchLimit || *value > kRetouchLimit) return std::nullopt;
    return value;
}

// A 610x406 view gives "4,4 to 606,402 of the 610x406 trimming view".
std::string BandText(const TrimSession& trim) {
    return "4,4 to " + std::to_string(trim.viewWidth - 4) + "," +
           std::to_string(trim.viewHeight - 4) + " of the " + std::to_string(trim.viewWidth) + "x" +
           std::to_string(trim.viewHeight) + " trimming view";
}

// Undo (`offset` -1) or redo (+1) on the slot; message 251 or 252 when there is no such step.
int RunHistoryStep(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io, int offset) {
    CommandLine line;
    if (!line.Parse(words, {}, {})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 2) return UsageError(self, "", io);
    if (const std::optional<int> failed =
            OpenSlot(self, ws, line.Positional()[0], line.Positional()[1], io)) {
        return *failed;
    }
    // The counts are read after OpenSlot has made the slot current. No step and a failed step both
    // return kExitFailed; the message tells the first case apart.
    const int available = offset < 0 ? ws.undo.UndoAvailable : ws.undo.RedoAvailable;
    if (available == 0) {
        ws.Tell(offset < 0 ? 251 : 252);
        return kExitFailed;
    }
    const bool stored = offset < 0 ? ws.UndoLastEdit() : ws.RedoEdit();
    return stored ? kExitDone : kExitFailed;
}

}  // namespace

int RunRotateCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {}, {"--left", "--right", "--half"})) {
        return UsageError(self, line.Error(), io);
    }
    if (line.Positional().size() != 2) return UsageError(self, "", io);
    // The flags are counted because the choice below would otherwise silently prefer one of them:
    // --right before --half, and left when neither is given.
    const int turns =
        (line.Has("--left") ? 1 : 0) + (line.Has("--right") ? 1 : 0) + (line.Has("--half") ? 1 : 0);
    if (turns > 1) return UsageError(self, "give only one of --left, --right and --half", io);
    const QuarterTurn turn = line.Has("--right")  ? QuarterTurn::kRight
                             : line.Has("--half") ? QuarterTurn::kHalf
                                                  : QuarterTurn::kLeft;
    if (const std::optional<int> failed =
            OpenSlot(self, ws, line.Positional()[0], line.Positional()[1], io)) {
        return *failed;
    }
    return ws.RotateSlotPicture(turn) ? kExitDone : kExitFailed;
}

int RunUndoCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io) {
    return RunHistoryStep(self, ws, words, io, -1);
}

int RunRedoCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io) {
    return RunHistoryStep(self, ws, words, io, 1);
}

int RunAdjustCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--brightness", "--contrast"}, {})) {
        return UsageError(self, line.Error(), io);
    }
    if (line.Positional().size() != 2) return UsageError(self, "", io);
    // Both values are checked before the page is opened. With neither option given, the edit still
    // runs with 0 and 0.
    const std::optional<int> brightness = RetouchValue(line, "--brightness");
    const std::optional<int> contrast = RetouchValue(line, "--contrast");
    if (!brightness || !contrast) {
        return UsageError(self, "--brightness and --contrast want whole numbers from -50 to 50",
                          io);
    }
    if (const std::optional<int> failed =
            OpenSlot(self, ws, line.Positional()[0], line.Positional()[1], io)) {
        return *failed;
    }
    return ws.ApplyRetouch(*brightness, *contrast) ? kExitDone : kExitFailed;
}

int RunTrimCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--frame", "--angle-guide", "--size"}, {})) {
        return UsageError(self, line.Error(), io);
    }
    if (line.Positional().size() != 2) return UsageError(self, "", io);
    const std::optional<std::string> frameText = line.Value("--frame");
    if (!frameText) return UsageError(self, "--frame is needed", io);
    const std::optional<std::vector<int>> frame = ParseNumberList(*frameText, 4);
    if (!frame) return UsageError(self, "--frame wants LEFT,TOP,RIGHT,BOTTOM", io);
    // Stays empty without the option, and the picture is then not turned; text that does not parse
    // is an error, not a missing guide.
    std::optional<std::vector<int>> guide;
    if (const std::optional<std::string> text = line.Value("--angle-guide")) {
        guide = ParseNumberList(*text, 4);
        if (!guide) return UsageError(self, "--angle-guide wants X1,Y1,X2,Y2", io);
    }
    std::optional<PixelSize> size;
    if (const std::optional<std::string> text = line.Value("--size")) {
        size = ParsePixelSize(*text);
        if (!size) return UsageError(self, kSizeRule, io);
    }
    if (const std::optional<int> failed =
            OpenSlot(self, ws, line.Positional()[0], line.Positional()[1], io)) {
        return *failed;
    }

    if (!ws.BeginTrimming()) return kExitFailed;
    TrimSession& trim = *ws.edits.Trimming;
    // The numbers are left, top, right and bottom. Equal edges are refused too: 100,50,100,90 has
    // no width.
    const std::vector<int>& f = *frame;
    // The dialog keeps its frame and guide inside this band.
    if (f[0] >= f[2] || f[1] >= f[3] || !trim.InBand({f[0], f[1]}) || !trim.InBand({f[2], f[3]})) {
        // The text is built before FinishTrimming(false), since BandText reads the view size from
        // the session that call ends.
        const std::string reason =
            "--frame must lie within " + BandText(trim) + ", with LEFT < RIGHT and TOP < BOTTOM";
        ws.FinishTrimming(false);
        return UsageError(self, reason, io);
    }
    if (guide) {
        const std::vector<int>& g = *guide;
        if (!trim.InBand({g[0], g[1]}) || !trim.InBand({g[2], g[3]})) {
            const std::string reason = "--angle-guide must lie within " + BandText(trim);
            ws.FinishTrimming(false);
            return UsageError(self, reason, io);
        }
    }
    // Frame and guide have both passed their checks by now, so a refused guide never leaves a
    // half-changed session.
    trim.frame.Set(f[0], f[1], f[2], f[3]);
    if (guide) {
        const std::vector<int>& g = *guide;
        trim.guide = {PicturePoint{g[0], g[1]}, PicturePoint{g[2], g[3]}};
        // TurnTrimSource takes no arguments, so the guide has to be stored in the session before
        // the call.
        ws.TurnTrimSource();
    }
    // Without a size the target is what the dialog's fields show when it opens.
    const PixelSize target =
        size ? *size : PixelSize{ws.slotPicture.SlotWidth, ws.slotPicture.SlotHeight};
    return ws.ApplyTrimming(target.width, target.height) ? kExitDone : kExitFailed;
}
