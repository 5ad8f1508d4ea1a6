/*
 * Keeps a set of picture files, where adding one twice or erasing one that is absent changes
 * nothing, so callers need not check first.
 */
#include "picture/edited_slots.h"

void EditedSlots::Clear() {
    edited_.clear();
}

void EditedSlots::Edited(const std::string& picture) {
    edited_.insert(picture);
}

void EditedSlots::Replaced(const std::string& picture) {
    edited_.erase(picture);
}

void EditedSlots::Restored(const std::string& picture, bool edited) {
    if (edited) {
        edited_.insert(picture);
    } else {
        edited_.erase(picture);
    }
}

bool EditedSlots::IsEdited(const std::string& picture) const {
    return edited_.count(picture) != 0;
}
