#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

// How much of a page's history is kept; the oldest pictures are dropped first.
struct HistoryLimits {
    // Pictures that undo or redo can go to, over all slots of the page.
    int steps = 20;
    // Bytes of all the page's history files.
    uintmax_t bytes = uintmax_t{200} << 20;
};

// Every picture each slot of a page has held, as files in one folder named by the page's
// session and the slot, with the step each slot is at: undo and redo walk along them, and a
// new start of the same session finds them again.
class SlotHistory {
  public:
    // The history of session `stamp` in `folder`; read from the folder when it is not the one
    // in use already.
    void Use(const std::string& folder, const std::string& stamp, HistoryLimits limits = {});
    // Whether slot `slot` (0-based) has a step before or after the one it is at.
    bool CanUndo(int slot) const { return Steps(slot, -1) != nullptr; }
    bool CanRedo(int slot) const { return Steps(slot, 1) != nullptr; }
    // Whether the slot's history holds no step yet.
    bool Empty(int slot) const;
    // The file `slotFile` now holds as the slot's new step, after the one it is at; the steps
    // after that one are dropped. A slot without steps first gets `before` (empty: nothing) as
    // the picture it held, edited or not. False when the history could not be written: the slot
    // then has no history, and the next change starts a new one.
    bool Record(int slot, std::string_view before, bool beforeEdited, const std::string& slotFile,
                bool edited);
    // The picture file of the step `offset` (-1, +1) away from the one the slot is at; empty
    // when there is none.
    std::string StepFile(int slot, int offset) const;
    // Whether an edit made the picture of that step.
    bool StepEdited(int slot, int offset) const;
    // The slot is at the step `offset` away from now; false when that could not be stored.
    bool Move(int slot, int offset);

  private:
    struct Step {
        long long number = 0;
        bool edited = false;
        uintmax_t bytes = 0;
        // The slot file's extension, dot included.
        std::string extension;
    };
    struct Slot {
        std::vector<Step> steps;
        size_t at = 0;
    };

    void Load();
    const Step* Steps(int slot, int offset) const;
    std::string StepPath(int slot, const Step& step) const;
    std::string PositionPath(int slot) const;
    bool StorePosition(int slot) const;
    // A new last step of `history`: the file `copiedFrom`, or `bytes` when that is empty.
    bool Append(int slot, Slot& history, bool edited, const std::string& extension,
                const std::string& copiedFrom, std::string_view bytes);
    void Forget(int slot);
    void KeepWithinLimits();

    std::string folder_;
    std::string stamp_;
    HistoryLimits limits_;
    std::map<int, Slot> slots_;
    long long nextNumber_ = 1;
};
