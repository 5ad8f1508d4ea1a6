#include "page/page_scanner.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <utility>

#include "base/file_system.h"
#include "base/text_format.h"
#include "page/file_url.h"
#include "page/live_page.h"
#include "page/picture_reference.h"

namespace {

namespace fs = std::filesystem;

// The page is read through a line buffer of this size, as the program always has.
constexpr size_t kLineBufferSize = 1024;
constexpr std::string_view kAnchorPrefix = "VEXTRONA_";
// The refresh line; its four digits stand 7 bytes before its end once it is written.
constexpr std::string_view kRefreshFormat = "<meta http-equiv=\"refresh\" content=1;URL=#%s%04d>\n";
constexpr long long kRefreshDigitsFromEnd = 7;

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool IsG(char c) {
    return c == 'g' || c == 'G';
}
bool IsQuote(char c) {
    return c == '"' || c == '\'';
}

// A picture outside the page's folder, named by the folder the file system finds there.
std::string OutsidePicturePath(const std::string& path) {
    const fs::path given = FsPath(path);
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(given.parent_path(), error);
    return PathText((error ? given.parent_path().lexically_normal() : folder) / given.filename());
}

// A name ending in .jpg (any case) or in a four-letter extension j, p, any, g.
bool IsJpegReference(std::string_view v) {
    const size_t n = v.size();
    const auto jp = [&](size_t at) { return Lower(v[at]) == 'j' && Lower(v[at + 1]) == 'p'; };
    if (n == 0 || !IsG(v[n - 1])) return false;
    return (n >= 4 && v[n - 4] == '.' && jp(n - 3)) || (n >= 5 && v[n - 5] == '.' && jp(n - 4));
}

}  // namespace

PageScanner::PageScanner(PageScanTarget target, PageReader& page, WorkingPageWriter& out,
                         std::string pageFolder)
    : target_(std::move(target)),
      page_(page),
      out_(out),
      pageFolder_(std::move(pageFolder)),
      folderPrefix_(FileUrl(pageFolder_)) {}

void PageScanner::Run() {
    line_.reserve(kLineBufferSize);
    for (;;) {
        line_.clear();
        if (!page_.ReadPiece(line_, kLineBufferSize)) return;
        ScanLine();
    }
}

bool PageScanner::WordAt(size_t i, std::string_view word) const {
    if (i + word.size() > line_.size()) return false;
    for (size_t k = 0; k < word.size(); ++k) {
        if (Lower(line_[i + k]) != word[k]) return false;
    }
    return true;
}

void PageScanner::WritePendingUpTo(size_t end) {
    if (end > pending_) out_.Write(std::string_view(line_).substr(pending_, end - pending_));
    pending_ = std::max(pending_, end);
}

bool PageScanner::ReadContinuation() {
    if (line_.size() + 1 >= kLineBufferSize) return false;
    return page_.ReadPiece(line_, kLineBufferSize - line_.size());
}

void PageScanner::ScanLine() {
    pending_ = 0;
    size_t search = 0;
    for (;;) {
        const size_t tag = line_.find('<', search);
        if (tag == std::string::npos) break;
        Resume resume{tag + 1, false};
        if (WordAt(tag + 1, "img")) {
            resume = PictureReference(tag);
        } else if (WordAt(tag + 1, "body")) {
            resume = BodyTag(tag);
        } else if (At(tag + 1) == '/' && WordAt(tag + 2, "head") && At(tag + 6) == '>') {
            WriteRefreshLine();
        }
        if (resume.restOfLineCopied) break;
        search = resume.at;
    }
    WritePendingUpTo(line_.size());
}

PageScanner::Resume PageScanner::BodyTag(size_t tagStart) {
    const size_t close = line_.find('>', tagStart + 5);
    const size_t end = close == std::string::npos ? line_.size() : close;
    for (size_t i = tagStart + 5; i < end; ++i) {
        if (WordAt(i, "background") && At(i + 10) == '=' && IsQuote(At(i + 11))) {
            const size_t valueEnd = line_.find(At(i + 11), i + 12);
            const std::string_view value = std::string_view(line_).substr(
                i + 12, valueEnd == std::string::npos ? std::string_view::npos : valueEnd - i - 12);
            WritePendingUpTo(i + 12);
            if (!NamesSiteRootOrScheme(value)) out_.Write(folderPrefix_);
            return {i + 12, true};
        }
    }
    return {close == std::string::npos ? line_.size() : close + 1, false};
}

void PageScanner::WriteRefreshLine() {
    out_.Write(FormatText(kRefreshFormat, {kAnchorPrefix, 0LL}));
    const long long offset = out_.Position() - kRefreshDigitsFromEnd;
    target_.page.RefreshNumberOffset = offset <= INT32_MAX ? static_cast<int>(offset) : -1;
    out_.Write(LivePageLines(FileUrl(LiveStatePath(target_.page.WorkingPagePath))));
}

PageScanner::Resume PageScanner::PictureReference(size_t tagStart) {
    size_t look = tagStart + 4;
    if (At(look) == '>') return {look, false};
    bool mayReadOn = true;
    for (;;) {
        // Find src= before the tag's end, reading on over line ends when allowed.
        size_t src = std::string::npos;
        while (src == std::string::npos) {
            if (look >= line_.size()) {
                if (!mayReadOn || !ReadContinuation()) return {line_.size(), false};
                continue;
            }
            if (line_[look] == '>') return {look, false};
            if (WordAt(look, "src") && At(look + 3) == '=') {
                src = look;
            } else {
                ++look;
            }
        }

        const size_t valueAt = src + 4;
        const char quote = At(valueAt);
        const bool quoted = IsQuote(quote);
        const size_t valueStart = quoted ? valueAt + 1 : valueAt;
        size_t valueEnd = std::string::npos;
        if (quoted) {
            valueEnd = line_.find(quote, valueStart);
        } else if (const size_t dot = line_.find('.', valueStart); dot != std::string::npos) {
            valueEnd = std::min(line_.size(), IsG(At(dot + 3)) ? dot + 4 : dot + 5);
        }
        const std::string value = valueEnd == std::string::npos
                                      ? std::string()
                                      : line_.substr(valueStart, valueEnd - valueStart);

        if (value.empty() || !IsG(value.back())) {
            // Another kind of picture: made absolute; the rest of the line is copied as is.
            // Addresses with a scheme (http:, data:) or from the site's root are left alone.
            const size_t refEnd = quoted ? line_.find(quote, valueStart)
                                         : line_.find_first_of(" \t\r\n>", valueStart);
            const std::string_view reference = std::string_view(line_).substr(
                valueStart,
                refEnd == std::string::npos ? std::string_view::npos : refEnd - valueStart);
            WritePendingUpTo(valueStart);
            if (!NamesSiteRootOrScheme(reference)) out_.Write(folderPrefix_);
            return {valueStart, true};
        }
        if (!IsJpegReference(value)) {
            // a.png, a.svg: the tag stays as it is; another src= before its end may count.
            mayReadOn = false;
            look = valueStart + 1;
            continue;
        }
        const size_t after = quoted ? valueEnd + 1 : valueEnd;
        // A direct address, and a path from the site's root, which the program cannot know.
        const std::optional<ReferencedFile> file =
            value.find(':') == std::string::npos ? ResolvePictureReference(value) : std::nullopt;
        if (!file) {
            target_.messenger.Tell(165, MessageButtons::Ok, {value});
        } else {
            SlotReference(tagStart, src, *file);
            pending_ = after;
        }
        return {after, false};
    }
}

void PageScanner::SlotReference(size_t tagStart, size_t srcStart, const ReferencedFile& file) {
    const std::string slotPath = file.outsidePageFolder
                                     ? OutsidePicturePath(pageFolder_ + file.relative)
                                     : pageFolder_ + file.relative;
    if (!target_.listingOnly && !PathExists(slotPath)) MakeMissingPicture(file, slotPath);
    target_.page.AddSlot(slotPath);

    WritePendingUpTo(tagStart);
    const std::string_view tagText =
        std::string_view(line_).substr(tagStart + 1, srcStart + 4 - (tagStart + 1));
    out_.Write(FormatText("<A NAME=\"%s%04d\"><%s\"%s\"",
                          {kAnchorPrefix, static_cast<long long>(target_.page.SlotCount), tagText,
                           FileUrl(slotPath)}));
}

void PageScanner::MakeMissingPicture(const ReferencedFile& file, const std::string& slotPath) {
    const auto make = [&] { return target_.makeMissingPicture(slotPath); };
    if (file.outsidePageFolder) {
        // A page from anywhere may not place files elsewhere without the user's word.
        const std::string folder = PathText(FsPath(slotPath).parent_path());
        if (target_.messenger.Tell(202, MessageButtons::YesNo, {folder}, MessageAnswer::No) !=
            MessageAnswer::Yes) {
            return;
        }
        if (!make()) target_.messenger.Tell(160);
        return;
    }
    if (make()) return;
    if (file.relative.find('/') != std::string::npos) {
        CreateFoldersOf(file.relative);
        if (make()) return;
    }
    target_.messenger.Tell(160);
}

void PageScanner::CreateFoldersOf(const std::string& relative) {
    std::string folder = pageFolder_;
    std::string_view rest = relative;
    for (size_t separator = rest.find('/'); separator != std::string_view::npos;
         separator = rest.find('/')) {
        const std::string part(rest.substr(0, separator));
        rest.remove_prefix(separator + 1);
        folder += part;
        if (!IsDirectory(folder)) {
            if (target_.messenger.Tell(161, MessageButtons::YesNo, {part}, MessageAnswer::Yes) !=
                MessageAnswer::Yes) {
                return;
            }
            if (!MakeFolder(folder)) {
                target_.messenger.Tell(162);
                return;
            }
        }
        folder += '/';
    }
}
