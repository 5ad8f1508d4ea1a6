#include "ui/program_dialogs.h"

#include "ui/dialog_units.h"
#include "ui/retouch_dialog.h"
#include "ui/trimming_dialog.h"

void ProgramDialogs::RunRetouch(Workspace& workspace) {
    RetouchDialog dialog(workspace, ClientOrigin(parent_), parent_);
    dialog.exec();
}

void ProgramDialogs::RunTrimming(Workspace& workspace) {
    TrimmingDialog dialog(workspace, ClientOrigin(parent_), parent_);
    dialog.exec();
}
