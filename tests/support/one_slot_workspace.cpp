/*
 * Builds a workspace for dialog tests by writing one picture to both the slot file and the capture
 * file, then loading the slot.
 */
#include "support/one_slot_workspace.h"

#include "picture/picture_file.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

std::unique_ptr<Workspace> OneSlotWorkspace(Prompter& prompter, const TempFolder& site) {
    auto workspace = std::make_unique<Workspace>(Ports{&prompter});
    workspace->InitPictureSurfaces();
    PictureSurface picture;
    picture.Create(300, 200, 0x336699);
    if (!WritePictureFile(site.File("slot1.bmp"), picture, 90) ||
        !WritePictureFile(workspace->CaptureFileName(), picture, 90)) {
        return nullptr;
    }
    // The slot is added and loaded after its file has been written.
    workspace->AddSlot(site.File("slot1.bmp"));
    workspace->browser.UpdateBrowser = -1;
    workspace->LoadSlotPicture();
    return workspace;
}
