#pragma once

#include <set>
#include <string>

// The slot pictures that an edit of this session changed, by their files. A picture stays
// edited until a new photograph is stored over it, the undo takes its edit back or a page
// is opened.
class EditedSlots {
  public:
    void Clear();
    void Edited(const std::string& picture);
    // A photograph stored over the picture: its edits went with the old picture.
    void Replaced(const std::string& picture);
    // The undo copy of `picture` was taken: the undo brings back whether it was edited.
    void BackedUp(const std::string& picture);
    // The undo copy was stored over `picture`.
    void Undone(const std::string& picture);
    bool IsEdited(const std::string& picture) const;

  private:
    std::set<std::string> edited_;
    std::string backedUp_;
    bool backupEdited_ = false;
};
