#pragma once

#include <set>
#include <string>

// The slot pictures that an edit of this session changed, by their files. A picture stays
// edited until a new photograph is stored over it or a page is opened; undo and redo bring
// back whether the picture they store again was edited.
class EditedSlots {
  public:
    void Clear();
    void Edited(const std::string& picture);
    // A photograph stored over the picture: its edits went with the old picture.
    void Replaced(const std::string& picture);
    // A picture of the slot's history, `edited` or not, was stored over `picture` again.
    void Restored(const std::string& picture, bool edited);
    bool IsEdited(const std::string& picture) const;

  private:
    std::set<std::string> edited_;
};
