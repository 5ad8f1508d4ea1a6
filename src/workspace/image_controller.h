#pragma once

#include <string>

class DialogControls;

// The image controller's state and the only code that touches its widgets.
class ImageController {
  public:
    // The controller's widgets; null while it has none (the cli, tests of other areas).
    DialogControls* ControllerWindow = nullptr;
    bool ControllerVisible = false;
    // Set while the program fills edits itself, so that their change notifications are not
    // taken for the user's input.
    bool ControlsUpdating = false;
    int FixRatio = 0;
    int AutoForward = 0;
    // The output size the user typed into the controller; every slot of the page takes it
    // until another page is opened. 0 x 0: none, each slot shows its picture's size.
    int TypedWidth = 0;
    int TypedHeight = 0;
    // The typed size also stays across pages and is stored for the next start.
    bool SizeKept = false;

    // Takes the controller's widgets and sets its check boxes.
    void Attach(DialogControls* window);
    void EnableCapture(bool enabled);
    // The target size in the width and height edits.
    void ShowSize(int width, int height);
    // No page: the default size, empty slot fields, navigation and capture off.
    void ShowNoPage(int defaultWidth, int defaultHeight);
    // Slot `current` (0-based) of `count`, with its target size.
    // `variants`: the other sizes of the picture, written with it.
    void ShowSlot(int width, int height, int current, int count, size_t variants);
    // The default size's ratio beside the size edits.
    void ShowRatio(int defaultWidth, int defaultHeight);
    void ShowFixRatio();
    // Continuous shooting on, in the field and the check box.
    void CheckAutoForward();
    // The check boxes' states into FixRatio and AutoForward.
    void TakeFixRatio();
    void TakeAutoForward();
    // The controller is to be seen from now on.
    void Show();
    void Toggle();
    // An editing dialog hides the controller while it is open; `shown` false hides it, true
    // brings it back when it is to be seen.
    void ShowBesideEditing(bool shown);
    // The slot-number edit's text; empty without widgets.
    std::string SlotNumberText() const;
    // The numbers in the size edits; false, with both as they were, without widgets.
    bool EnteredSize(int& width, int& height) const;
};

// The default size's ratio in the ratio text of `dialog` (the controller, the new-page dialog).
void ShowRatioText(DialogControls& dialog, int defaultWidth, int defaultHeight);
// An up-down click (`step` +1 up, -1 down) on the size edit `editId` of `dialog`: the size
// goes to the next multiple of ten, never below ten.
void StepSizeField(DialogControls& dialog, int editId, int step);
