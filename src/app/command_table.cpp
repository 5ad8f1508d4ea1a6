/*
 * Ties command numbers to operations of the workspace, so that one lookup tells how to run a
 * command and whether it is enabled or checked. The rows hold lambdas without captures, stored as
 * plain function pointers, with null where no test applies. The main window runs a row only when
 * its enabled test passes, and asks the same tests again to grey out or tick its menu items. The
 * tests only read the workspace, so they can be asked as often as needed.
 */
#include "app/command_table.h"

#include "ports/control_ids.h"
#include "workspace/workspace.h"

namespace {

// Adding a command's operation is one line here.
constexpr ViewCommand kViewCommands[] = {
    {command::kNewPage, [](Workspace& ws) { ws.NewPage(); }, nullptr, nullptr},
    {command::kOpen, [](Workspace& ws) { ws.OpenPageOrPicture(); }, nullptr, nullptr},
    {command::kRecentPage1, [](Workspace& ws) { ws.OpenRecentPage(1); }, nullptr, nullptr},
    {command::kRecentPage1 + 1, [](Workspace& ws) { ws.OpenRecentPage(2); }, nullptr, nullptr},
    {command::kRecentPage1 + 2, [](Workspace& ws) { ws.OpenRecentPage(3); }, nullptr, nullptr},
    {command::kRecentPage1 + 3, [](Workspace& ws) { ws.OpenRecentPage(4); }, nullptr, nullptr},
    {command::kSettings, [](Workspace& ws) { ws.OpenSettings(); }, nullptr, nullptr},
    {command::kTrimming, [](Workspace& ws) { ws.OpenTrimming(); },
     [](const Workspace& ws) { return ws.capture.ShotExists != 0; }, nullptr},
    {command::kRetouch, [](Workspace& ws) { ws.OpenRetouch(); },
     [](const Workspace& ws) { return ws.openPage.PageOpen != 0; }, nullptr},
    {command::kRotate, [](Workspace& ws) { ws.RotateSlotPicture(QuarterTurn::kLeft); },
     [](const Workspace& ws) { return ws.openPage.PageOpen != 0; }, nullptr},
    {command::kRotateRight, [](Workspace& ws) { ws.RotateSlotPicture(QuarterTurn::kRight); },
     [](const Workspace& ws) { return ws.openPage.PageOpen != 0; }, nullptr},
    {command::kRotateHalf, [](Workspace& ws) { ws.RotateSlotPicture(QuarterTurn::kHalf); },
     [](const Workspace& ws) { return ws.openPage.PageOpen != 0; }, nullptr},
    {command::kUndo, [](Workspace& ws) { ws.UndoLastEdit(); },
     [](const Workspace& ws) { return ws.undo.UndoAvailable != 0; }, nullptr},
    {command::kRedo, [](Workspace& ws) { ws.RedoEdit(); },
     [](const Workspace& ws) { return ws.undo.RedoAvailable != 0; }, nullptr},
    {command::kCapture, [](Workspace& ws) { ws.TakePhoto(); },
     [](const Workspace& ws) { return ws.capture.CaptureEnabled != 0; }, nullptr},
    {command::kController, [](Workspace& ws) { ws.ToggleController(); }, nullptr,
     [](const Workspace& ws) { return ws.controller.ControllerVisible; }},
    // As the controller's PREVIOUS and NEXT buttons, which never leave the page.
    {command::kPreviousSlot, [](Workspace& ws) { ws.PreviousSlot(); },
     [](const Workspace& ws) { return ws.openPage.SlotCount > 0 && ws.openPage.CurrentSlot > 0; },
     nullptr},
    {command::kNextSlot, [](Workspace& ws) { ws.NextSlot(); },
     [](const Workspace& ws) {
         // Slots count from 0: with 4 slots the command is enabled on slots 0 to 2 and disabled on
         // slot 3, the last.
         return ws.openPage.SlotCount > 0 && ws.openPage.CurrentSlot < ws.openPage.SlotCount - 1;
     },
     nullptr},
    {command::kHelp, [](Workspace& ws) { ws.ShowHelp(); }, nullptr, nullptr},
    {command::kTutorial, [](Workspace& ws) { ws.StartTutorial(); }, nullptr, nullptr},
};

}  // namespace

// Walks the table from the top, so a second row with the same number would never be found. The
// result points into a constant table: it stays valid for the whole run and is not the caller's to
// free.
const ViewCommand* FindViewCommand(int id) {
    for (const ViewCommand& command : kViewCommands) {
        if (command.id == id) return &command;
    }
    return nullptr;
}
