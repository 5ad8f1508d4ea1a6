#pragma once

#include <cstdio>
#include <string>

#include "base/atomic_file.h"
#include "picture/picture_format.h"

class CameraHost;

// The name of slot `slot`'s (0-based) capture file in the session `stamp`:
// <stamp>_<nnnn><extension>, the slot number 1-based in at least four digits.
std::string CaptureName(const std::string& stamp, int slot, const std::string& extension = ".JPG");
// The extension a photograph's capture file takes: .JPG for a JPEG file, else the extension
// of its own name (`source`, in capitals) when that names a photograph's format, else the
// one of its format.
std::string CaptureExtension(const std::string& source, PictureFormat format);
// The capture file of the slot in `folder` under the session `stamp`, whatever its
// photograph's format: the .JPG name when there is none.
std::string ExistingCaptureFile(const std::string& folder, const std::string& stamp, int slot);
// The stamp a session takes when `stamp` is taken: a suffix -2, then -3 and on.
std::string NextStamp(const std::string& stamp);
// Whether a file in `folder` other than `except` belongs to the session `stamp`: a capture
// file of it or the temporary file of one being written.
bool StampInUse(const std::string& folder, const std::string& stamp,
                const std::string& except = {});

// The capture file of one delivered photograph, written whole or not at all, and never over
// another photograph: the slot's capture file of the session (over the session's own earlier
// shot of that slot), or, for a photograph that has no slot of its own, a numbered copy
// beside the last one that has. A new session's first capture file makes its stamp its own;
// when a session started in the same second has taken the stamp, the stamp gets a suffix.
class CaptureFile {
  public:
    // The capture file for the photograph that `host` expects next (NextPhotoSlot), with
    // the extension of the photograph's format (CaptureExtension).
    explicit CaptureFile(CameraHost& host, const std::string& extension = ".JPG");

    bool Open() { return file_.Open(); }
    FILE* Stream() const { return file_.Stream(); }
    // The file being written, for a writer that opens it by name (a camera SDK's stream).
    const std::string& TempPath() const { return file_.TempPath(); }
    // Gives the written photograph its name; false when it could not be stored.
    bool Commit(AtomicFile::Durability durability = AtomicFile::Durability::kSynced);

    // The capture file's name; after Commit, the name it got.
    const std::string& Path() const { return path_; }
    // The slot the photograph goes into, -1 for none.
    int Slot() const { return slot_; }

  private:
    // The name for the photograph under `stamp`; `copy` 2 and on number a copy.
    std::string NameUnder(const std::string& stamp, int copy) const;
    // Claims a stamp for the session, starting at its own; false on a failed write.
    bool CommitClaimingStamp(AtomicFile::Durability durability);
    // A numbered copy under the session's stamp.
    bool CommitAsCopy(AtomicFile::Durability durability);
    // Removes the slot's capture files of other formats: a slot has one photograph.
    void RemoveOtherFormats() const;

    CameraHost& host_;
    int slot_;
    // The slot whose capture name the file takes: its own, or for a copy the last one
    // given out.
    int nameSlot_;
    std::string extension_;
    std::string path_;
    AtomicFile file_;
};
