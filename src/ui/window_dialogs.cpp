/*
 * Reports true only when the new-page dialog ends as accepted.
 */
#include "ui/window_dialogs.h"

#include "ui/new_page_dialog.h"

bool WindowDialogs::RunNewPageDialog(Workspace& workspace) {
    NewPageDialog dialog(workspace, Parent());
    return dialog.Run() == QDialog::Accepted;
}
