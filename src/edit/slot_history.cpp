/*
 * Keeps an undo history of picture files for numbered slots: one folder holds the steps, and their
 * names carry a stamp, slot, step number and edited mark. Load rebuilds the in-memory lists from
 * those names alone, so the code that builds names and the code that parses them must change
 * together. Record appends a step and drops the ones that could be redone, Move shifts the current
 * position, and both store that position in a small file per slot. Step numbers come from one
 * counter shared by all slots, which lets KeepWithinLimits find the oldest step anywhere. Use has
 * to come first, as without a stamp nothing is loaded or written.
 */
#include "edit/slot_history.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "base/stray_temporaries.h"
#include "picture/picture_file.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kPositionExtension = ".step";
constexpr char kEditedMark = 'e';

// File names count slots from 1, so slot 0 gives "0001"; Load subtracts the 1 again. Four digits
// is a minimum width, and larger numbers simply grow longer.
std::string SlotNumber(int slot) {
    char number[16];
    std::snprintf(number, sizeof number, "%04d", slot + 1);
    return number;
}

std::string StepNumber(long long number) {
    char text[32];
    std::snprintf(text, sizeof text, "%06lld", number);
    return text;
}

// Reads the digits at the start of `text` into `value` and takes them off; false without any.
template <typename Number>
bool TakeNumber(std::string_view& text, Number& value) {
    // from_chars accepts a minus sign, so callers check the range themselves. A number too large
    // for the type is an error, and `text` then stays untouched.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return false;
    text.remove_prefix(static_cast<size_t>(end - text.data()));
    return true;
}

std::string Extension(const std::string& path) {
    const std::string name = fs::path(path).filename().string();
    const size_t dot = name.rfind('.');
    return dot == std::string::npos ? std::string() : name.substr(dot);
}

// The error_code overload keeps a missing or locked file from throwing; a failed removal is
// ignored.
void RemoveFile(const std::string& path) {
    std::error_code error;
    fs::remove(path, error);
}

}  // namespace

void SlotHistory::Use(const std::string& folder, const std::string& stamp, HistoryLimits limits) {
    limits_ = limits;
    // The limits above are taken even when nothing else changed, but they trim nothing until the
    // next Record.
    if (folder == folder_ && stamp == stamp_) return;
    folder_ = folder;
    stamp_ = stamp;
    Load();
}

bool SlotHistory::Empty(int slot) const {
    const auto it = slots_.find(slot);
    return it == slots_.end() || it->second.steps.empty();
}

void SlotHistory::Load() {
    slots_.clear();
    nextNumber_ = 1;
    if (stamp_.empty() || !IsDirectory(folder_)) return;
    RemoveStrayTemporariesIn(folder_);
    const std::string prefix = stamp_ + "_";
    // The directory lists files in no particular order, so a position may turn up before its
    // steps; positions wait here until all steps are known.
    std::map<int, long long> positions;
    std::error_code error;
    for (fs::directory_iterator it(folder_, error); !error && it != fs::directory_iterator();
         it.increment(error)) {
        const fs::directory_entry& entry = *it;
        const std::string name = entry.path().filename().string();
        std::string_view rest(name);
        // A write another run of the program has not finished yet is no step.
        if (!rest.starts_with(prefix) || name.find(kTemporaryMark) != std::string::npos) continue;
        rest.remove_prefix(prefix.size());
        int number = 0;
        if (!TakeNumber(rest, number) || number < 1) continue;
        const int slot = number - 1;
        if (rest == kPositionExtension) {
            FileHandle file = OpenFile(entry.path().string(), "rb");
            FileBytes bytes;
            std::string_view text;
            long long at = 0;
            if (file && ReadWholeFile(file.get(), 32, bytes)) text = bytes.View();
            if (TakeNumber(text, at)) positions[slot] = at;
            continue;
        }
        // With the prefix gone, "0003_000012e.jpg" reads as slot 2, step 12, edited, extension
        // ".jpg".
        Step step;
        if (!rest.starts_with('_')) continue;
        rest.remove_prefix(1);
        if (!TakeNumber(rest, step.number) || step.number < 1) continue;
        step.edited = rest.starts_with(kEditedMark);
        if (step.edited) rest.remove_prefix(1);
        std::error_code entryError;
        if (!rest.starts_with('.') || !entry.is_regular_file(entryError)) continue;
        step.extension = std::string(rest);
        const uintmax_t bytes = entry.file_size(entryError);
        // A step whose size can't be read stays in the history but adds nothing to the byte total.
        step.bytes = entryError ? 0 : bytes;
        slots_[slot].steps.push_back(step);
        // Ends one above the highest number of any slot, so a new step never takes the name of a
        // loaded one.
        nextNumber_ = std::max(nextNumber_, step.number + 1);
    }
    for (auto& [slot, history] : slots_) {
        std::sort(history.steps.begin(), history.steps.end(),
                  [](const Step& a, const Step& b) { return a.number < b.number; });
        // Without a stored position the slot is at its last picture, the one it was given last.
        history.at = history.steps.size() - 1;
        const auto position = positions.find(slot);
        if (position == positions.end()) continue;
        // The stored value is a step number, not an index; if no step has it, the slot stays at
        // its last one.
        for (size_t i = 0; i < history.steps.size(); ++i) {
            if (history.steps[i].number == position->second) history.at = i;
        }
    }
}

// Looks up a step relative to the current one, or null past either end. The sum is signed so that
// offset -1 at index 0 gives -1 and is refused instead of wrapping round. The pointer holds only
// until the slot's steps change.
const SlotHistory::Step* SlotHistory::Steps(int slot, int offset) const {
    const auto it = slots_.find(slot);
    if (it == slots_.end() || it->second.steps.empty()) return nullptr;
    const Slot& history = it->second;
    const long long index = static_cast<long long>(history.at) + offset;
    if (index < 0 || index >= static_cast<long long>(history.steps.size())) return nullptr;
    return &history.steps[static_cast<size_t>(index)];
}

std::string SlotHistory::StepPath(int slot, const Step& step) const {
    return JoinPath(folder_, stamp_ + "_" + SlotNumber(slot) + "_" + StepNumber(step.number) +
                                 (step.edited ? std::string(1, kEditedMark) : std::string()) +
                                 step.extension);
}

std::string SlotHistory::PositionPath(int slot) const {
    return JoinPath(folder_, stamp_ + "_" + SlotNumber(slot) + std::string(kPositionExtension));
}

std::string SlotHistory::StepFile(int slot, int offset) const {
    const Step* step = Steps(slot, offset);
    return step == nullptr ? std::string() : StepPath(slot, *step);
}

bool SlotHistory::StepEdited(int slot, int offset) const {
    const Step* step = Steps(slot, offset);
    return step != nullptr && step->edited;
}

// Stores the step's number because trimming older steps shifts the indices, while the number still
// names the same step. The slot must exist and have steps.
bool SlotHistory::StorePosition(int slot) const {
    const Slot& history = slots_.at(slot);
    return WriteFileAtomically(PositionPath(slot),
                               std::to_string(history.steps[history.at].number));
}

// Writes the file first and changes the counter and the list only once that succeeded, so a
// failure leaves both as they were. An empty `copiedFrom` means the content is `bytes`. Storing
// the position is left to the caller.
bool SlotHistory::Append(int slot, Slot& history, bool edited, const std::string& extension,
                         const std::string& copiedFrom, std::string_view bytes) {
    if (stamp_.empty() || !MakeFolder(folder_)) return false;
    Step step;
    step.number = nextNumber_;
    step.edited = edited;
    step.extension = extension;
    const std::string path = StepPath(slot, step);
    const bool written = copiedFrom.empty()
                             ? WriteFileAtomically(path, bytes)
                             : CopyFileAtomically(copiedFrom, path, kMaxPictureBytes);
    if (!written) return false;
    std::error_code error;
    const uintmax_t size = fs::file_size(path, error);
    step.bytes = error ? 0 : size;
    ++nextNumber_;
    history.steps.push_back(step);
    history.at = history.steps.size() - 1;
    return true;
}

bool SlotHistory::Record(int slot, std::string_view before, bool beforeEdited,
                         const std::string& slotFile, bool edited) {
    Slot& history = slots_[slot];
    const std::string extension = Extension(slotFile);
    // A first change stores two steps, the picture before it and the one after, so there is
    // something to go back to. Later calls ignore `before`, since the current step already holds
    // that picture.
    if (history.steps.empty()) {
        if (!before.empty() && !Append(slot, history, beforeEdited, extension, {}, before)) {
            Forget(slot);
            return false;
        }
    } else {
        // A change after an undo: what could have been redone is gone.
        for (size_t i = history.at + 1; i < history.steps.size(); ++i)
            RemoveFile(StepPath(slot, history.steps[i]));
        history.steps.resize(history.at + 1);
    }
    // After a failure the current step would no longer match the slot's picture, so the whole
    // history goes. Forget also erases the entry `history` refers to, hence the immediate return.
    if (!Append(slot, history, edited, extension, slotFile, {}) || !StorePosition(slot)) {
        Forget(slot);
        return false;
    }
    KeepWithinLimits();
    return true;
}

// Checking the target first keeps the index in range and guarantees that the slot exists. Only the
// position changes; StepFile with offset 0 then names the step moved to.
bool SlotHistory::Move(int slot, int offset) {
    if (Steps(slot, offset) == nullptr) return false;
    Slot& history = slots_.at(slot);
    history.at = static_cast<size_t>(static_cast<long long>(history.at) + offset);
    return StorePosition(slot);
}

void SlotHistory::Forget(int slot) {
    const auto it = slots_.find(slot);
    if (it == slots_.end()) return;
    for (const Step& step : it->second.steps) RemoveFile(StepPath(slot, step));
    RemoveFile(PositionPath(slot));
    slots_.erase(it);
}

// A slot's current step is its picture now and stays; a slot left with nothing else to go to
// has no history any more, and its next change starts one from its file.
void SlotHistory::KeepWithinLimits() {
    // Each pass recounts everything and removes a single step, the lowest-numbered one that is not
    // current. With a limit of 3 steps, two slots of 3 steps each count 2 + 2 = 4 others, so one
    // goes.
    for (;;) {
        long long others = 0;
        uintmax_t bytes = 0;
        int oldestSlot = -1;
        size_t oldestIndex = 0;
        long long oldestNumber = 0;
        for (const auto& [slot, history] : slots_) {
            others += static_cast<long long>(history.steps.size()) - 1;
            for (size_t i = 0; i < history.steps.size(); ++i) {
                bytes += history.steps[i].bytes;
                if (i == history.at) continue;
                if (oldestSlot < 0 || history.steps[i].number < oldestNumber) {
                    oldestSlot = slot;
                    oldestIndex = i;
                    oldestNumber = history.steps[i].number;
                }
            }
        }
        // When only current steps are left the loop ends, even if their bytes alone exceed the
        // limit.
        if ((others <= limits_.steps && bytes <= limits_.bytes) || oldestSlot < 0) return;
        Slot& history = slots_.at(oldestSlot);
        RemoveFile(StepPath(oldestSlot, history.steps[oldestIndex]));
        history.steps.erase(history.steps.begin() + static_cast<std::ptrdiff_t>(oldestIndex));
        // Keeps the position on the same step: with index 0 removed, a current index of 2 becomes
        // 1. The position file needs no update, as it holds the number.
        if (oldestIndex < history.at) --history.at;
        if (history.steps.size() == 1) Forget(oldestSlot);
    }
}
