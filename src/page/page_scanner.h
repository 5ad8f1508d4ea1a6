#pragma once

#include <functional>
#include <string>

#include "page/open_page.h"
#include "page/page_reader.h"
#include "page/picture_reference.h"
#include "page/working_page_writer.h"
#include "ports/messenger.h"

// The largest slot number a slot anchor and the refresh line can name: they count in four
// digits.
inline constexpr int kLargestSlotNumber = 9999;

// The one pass over a page: copies it line by line to the working page, makes a slot of
// every JPEG picture reference (with its anchor and file URL), gives the other picture
// references and a body background the folder's file URL, and writes the refresh line with
// the lines that keep the page live before </head>.
// What the scan fills in and asks for: the open page's slot table, the program's messages
// and the picture made for a slot whose file is missing.
struct PageScanTarget {
    OpenPage& page;
    const Messenger& messenger;
    // Nothing is written into the page's site.
    bool listingOnly = false;
    std::function<bool(const std::string& slotPath)> makeMissingPicture;
};

class PageScanner {
  public:
    PageScanner(PageScanTarget target, PageReader& page, WorkingPageWriter& out,
                std::string pageFolder);

    void Run();

  private:
    // Where the search for the next '<' goes on, or that the rest of the line is copied.
    struct Resume {
        size_t at;
        bool restOfLineCopied;
    };

    void ScanLine();
    Resume PictureReference(size_t tagStart);
    Resume BodyTag(size_t tagStart);
    void WriteRefreshLine();
    void SlotReference(size_t tagStart, size_t srcStart, const ReferencedFile& file);
    void MakeMissingPicture(const ReferencedFile& file, const std::string& slotPath);
    // Walks the folders of `relative` below the page's folder, creating each missing one
    // the user agrees to.
    void CreateFoldersOf(const std::string& relative);
    // Reads the next line of the page in behind the text read so far.
    bool ReadContinuation();
    void WritePendingUpTo(size_t end);

    char At(size_t i) const { return i < line_.size() ? line_[i] : '\0'; }
    bool WordAt(size_t i, std::string_view word) const;

    PageScanTarget target_;
    PageReader& page_;
    WorkingPageWriter& out_;
    const std::string pageFolder_;
    const std::string folderPrefix_;
    std::string line_;
    size_t pending_ = 0;
};
