#include "page/template_writer.h"

#include <string>
#include <string_view>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "base/text_format.h"
#include "page/file_url.h"
#include "page/page_reader.h"
#include "page/template_page.h"
#include "page/working_page_writer.h"

namespace {

constexpr size_t kLineBuffer = 1024;
// A marked file is a style sheet, a script or a picture of the page: one larger than this is
// not copied beside every new page.
constexpr size_t kMaxMarkedFileBytes = size_t{1} << 30;
constexpr std::string_view kMarkerStart = "<VEXTRONA_";
constexpr std::string_view kPictureMarker = "<VEXTRONA_PICTURE>";
constexpr std::string_view kPictureEnd = "</VEXTRONA_PICTURE>";
constexpr std::string_view kImageMarker = "<VEXTRONA_IMAGE>";
constexpr std::string_view kDateMarker = "<VEXTRONA_DATE>";
constexpr std::string_view kFileMarker = "<VEXTRONA_FILE>";

bool StartsWithAt(std::string_view text, size_t at, std::string_view start) {
    return text.substr(at, start.size()) == start;
}

// Where the line's end begins: its LF, or its size without one.
size_t LineEnd(std::string_view line) {
    return line.empty() || line.back() != '\n' ? line.size() : line.size() - 1;
}

// The first src= with three characters after its '=' (letters in any case).
size_t FindSource(std::string_view text) {
    for (size_t at = 0; at + 7 <= text.size(); ++at) {
        const char s = text[at], r = text[at + 1], c = text[at + 2];
        if ((s == 's' || s == 'S') && (r == 'r' || r == 'R') && (c == 'c' || c == 'C') &&
            text[at + 3] == '=') {
            return at;
        }
    }
    return std::string_view::npos;
}

// Copies the template into the new page, line by line, replacing the markers.
class TemplateWriter {
  public:
    TemplateWriter(const TemplateInputs& inputs, FILE* input, WorkingPageWriter& page,
                   const std::string& path, int count)
        : inputs_(inputs),
          reader_(input),
          page_(page),
          pagePath_(path),
          prefix_(PatternPrefix(path)),
          count_(count) {
        pattern_ = prefix_ + "_%04d.jpg";
    }

    void Run() {
        std::string line;
        while (line.clear(), reader_.ReadPiece(line, kLineBuffer)) {
            if (!WriteLine(line, true)) return;
        }
    }

    const std::string& Pattern() const { return pattern_; }

  private:
    // Handles one line; `copyPlain` says whether a line without a marker that ends its
    // handling is written. False when the template ended inside a picture block.
    bool WriteLine(std::string_view line, bool copyPlain) {
        for (size_t at = line.find('<'); at != std::string_view::npos;
             at = line.find('<', at + 1)) {
            if (!StartsWithAt(line, at, kMarkerStart)) continue;
            if (StartsWithAt(line, at, kPictureMarker)) return CollectPictureBlock();
            if (StartsWithAt(line, at, kDateMarker) && WriteDate(line, at)) return true;
            if (StartsWithAt(line, at, kFileMarker)) {
                WriteFile(line, at);
                return true;
            }
        }
        if (copyPlain) page_.Write(line);
        return true;
    }

    // False when the marker has no closing tag on its line: it is then left as text.
    bool WriteDate(std::string_view line, size_t at) {
        const size_t formatStart = at + kDateMarker.size();
        const size_t formatEnd = line.find('<', formatStart);
        if (formatEnd == std::string_view::npos) return false;
        page_.Write(line.substr(0, at));
        long long year = 0, month = 0, day = 0;
        const std::time_t now = inputs_.now;
        std::tm local{};
        if (localtime_r(&now, &local) != nullptr) {
            year = local.tm_year + 1900LL;
            month = local.tm_mon + 1LL;
            day = local.tm_mday;
        }
        page_.Write(
            FormatText(line.substr(formatStart, formatEnd - formatStart), {year, month, day}));
        const size_t resume = line.find('<', formatEnd + 1);
        if (resume != std::string_view::npos) page_.Write(line.substr(resume));
        return true;
    }

    void WriteFile(std::string_view line, size_t at) {
        page_.Write(line.substr(0, at));
        const size_t nameStart = at + kFileMarker.size();
        const size_t nameEnd = line.find('<', nameStart);
        if (nameEnd == std::string_view::npos) {
            page_.Write(line.substr(nameStart));
            return;
        }
        const std::string name(line.substr(nameStart, nameEnd - nameStart));
        page_.Write(name);
        CopyMarkedFile(name);
        const size_t tagEnd = line.find('>', nameEnd);
        page_.Write(line.substr(tagEnd == std::string_view::npos ? LineEnd(line) : tagEnd + 1));
    }

    // The marked file beside the new page; a file already there is the user's and stays.
    // The template itself and the page being written are no files a page needs: copying
    // either would only put one over the other.
    void CopyMarkedFile(const std::string& name) {
        const std::string source = PageFolder(inputs_.templatePath) + name;
        const std::string target = PageFolder(pagePath_) + name;
        if (!IsPlainFileName(name) || IsSameFile(source, inputs_.templatePath) ||
            IsSameFile(target, pagePath_)) {
            inputs_.messenger.Tell(163, MessageButtons::Ok, {name});
            return;
        }
        if (PathExists(target)) return;
        if (!CopyFileAtomically(source, target, kMaxMarkedFileBytes)) {
            inputs_.messenger.Tell(163, MessageButtons::Ok, {name});
        }
    }

    // Reads the block up to its end marker and writes it once per picture. False when the
    // template ends inside it.
    bool CollectPictureBlock() {
        std::string block;
        for (;;) {
            const size_t lineStart = block.size();
            if (!reader_.ReadPiece(block, kLineBuffer)) {
                page_.Write(block);
                return false;
            }
            if (StartsWithAt(block, lineStart, kPictureEnd)) {
                const std::string endLine = block.substr(lineStart);
                block.resize(lineStart);
                if (!imageMarkerSeen_) MarkSource(block);
                RepeatPictureBlock(page_, count_, block, pattern_);
                return WriteLine(std::string_view(endLine).substr(kPictureEnd.size()), false);
            }
            MarkImage(block, lineStart);
        }
    }

    // The first image marker of the line just added, from its second character on, becomes
    // the place of the name and sets the name pattern.
    void MarkImage(std::string& block, size_t lineStart) {
        const size_t at = block.find(kImageMarker, lineStart + 1);
        if (at == std::string::npos) return;
        const size_t textStart = at + kImageMarker.size();
        const size_t textEnd = block.find('<', textStart);
        if (textEnd == std::string::npos) return;
        imageMarkerSeen_ = true;
        const std::string_view text =
            std::string_view(block).substr(textStart, textEnd - textStart);
        const std::string pattern =
            text.starts_with("%s") ? prefix_ + std::string(text.substr(2)) : std::string(text);
        // A longer pattern would not fit the name buffer: the one in force stays.
        if (pattern.size() <= kMaxPicturePattern) pattern_ = pattern;
        const size_t tagEnd = block.find('>', textEnd);
        const size_t elementEnd = tagEnd == std::string::npos ? LineEnd(block) : tagEnd + 1;
        block.replace(at, elementEnd - at, "%s");
    }

    // Without an image marker the first src value of the block takes the name.
    static void MarkSource(std::string& block) {
        const size_t source = FindSource(block);
        if (source == std::string::npos) return;
        const size_t valueStart = source + 5;
        const size_t closingQuote = block.find_first_of("'\"", valueStart);
        if (closingQuote == std::string::npos) return;
        block.replace(valueStart, closingQuote - valueStart, "%s");
    }

    const TemplateInputs& inputs_;
    PageReader reader_;
    WorkingPageWriter& page_;
    const std::string& pagePath_;
    const std::string prefix_;
    const int count_;
    std::string pattern_;
    bool imageMarkerSeen_ = false;
};

}  // namespace

bool WritePageFromTemplate(const TemplateInputs& inputs, const std::string& path,
                           std::string& pattern, int count) {
    // Writing over the template would read the page being written.
    if (IsSameFile(path, inputs.templatePath)) return false;
    const FileHandle input = OpenFile(inputs.templatePath, "rb");
    if (!input) return false;
    WorkingPageWriter page(path, AtomicFile::Durability::kSynced);
    if (!page.Open()) return false;
    TemplateWriter writer(inputs, input.get(), page, path, count);
    writer.Run();
    pattern = writer.Pattern();
    return page.Commit();
}
