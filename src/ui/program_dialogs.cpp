/*
 * Runs each modal dialog as a local object, so a call returns only once its dialog is closed and
 * destroyed. Only the new-page dialog reports its outcome.
 */
#include "ui/program_dialogs.h"

#include "ui/dialog_units.h"
#include "ui/new_page_dialog.h"
#include "ui/retouch_dialog.h"
#include "ui/settings_dialog.h"
#include "ui/trimming_dialog.h"

bool ProgramDialogs::RunNewPageDialog(Workspace& workspace) {
    NewPageDialog dialog(workspace, Parent());
    return dialog.Run() == QDialog::Accepted;
}

void ProgramDialogs::RunRetouch(Workspace& workspace) {
    // Passes the client origin because the dialog places itself relative to it.
    RetouchDialog dialog(workspace, ClientOrigin(Parent()), Parent());
    dialog.exec();
}

void ProgramDialogs::RunTrimming(Workspace& workspace) {
    TrimmingDialog dialog(workspace, ClientOrigin(Parent()), Parent());
    dialog.exec();
}

void ProgramDialogs::RunSettingsDialog(Workspace& workspace) {
    SettingsDialog dialog(workspace, Parent());
    dialog.exec();
}
