/*
 * Keeps the edited pictures in a set, plus one remembered state for the latest undo copy.
 */
#include "picture/edited_slots.h"

void EditedSlots::Clear() {
    edited_.clear();
    backedUp_.clear();
    backupEdited_ = false;
}

void EditedSlots::Edited(const std::string& picture) {
    edited_.insert(picture);
}

void EditedSlots::Replaced(const std::string& picture) {
    edited_.erase(picture);
}

void EditedSlots::BackedUp(const std::string& picture) {
    backedUp_ = picture;
    backupEdited_ = IsEdited(picture);
}

void EditedSlots::Undone(const std::string& picture) {
    // A picture already edited when its copy was taken is still edited after the undo, so its mark
    // stays.
    if (picture != backedUp_ || backupEdited_) return;
    edited_.erase(picture);
}

bool EditedSlots::IsEdited(const std::string& picture) const {
    return edited_.count(picture) != 0;
}
