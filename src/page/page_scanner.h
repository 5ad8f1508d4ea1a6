#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "page/open_page.h"
#include "page/working_page_writer.h"
#include "ports/messenger.h"

// The largest slot number a slot anchor and the refresh line can name: they count in four
// digits.
inline constexpr int kLargestSlotNumber = 9999;

// What the scan fills in and asks for: the open page's slot table, the program's messages
// and the picture made for a slot whose file is missing.
struct PageScanTarget {
    OpenPage& page;
    const Messenger& messenger;
    // Nothing is written into the page's site.
    bool listingOnly = false;
    std::function<bool(const std::string& slotPath)> makeMissingPicture;
};

// The one pass over a page, parsed whole as a browser parses it: every JPEG picture the
// page shows becomes a slot (with its other sizes as variants), in page order; the page is
// copied to the working page with every reference the browser resolves made absolute, an
// anchor on each slot's picture, and the refresh line with the lines that keep the page live
// before </head>.
// The attributes the scan reads of the page's elements.
std::span<const std::string_view> AttributesTheScanReads();

void ScanPage(PageScanTarget target, std::string_view pageBytes, WorkingPageWriter& out,
              const std::string& pageFolder);
