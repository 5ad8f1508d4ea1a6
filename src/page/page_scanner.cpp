#include "page/page_scanner.h"

#include <gumbo.h>
#include <strings.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <utility>
#include <vector>

#include "base/file_system.h"
#include "base/text_format.h"
#include "page/base_address.h"
#include "page/code_point.h"
#include "page/css_urls.h"
#include "page/file_url.h"
#include "page/live_page.h"
#include "page/page_encoding.h"
#include "page/parser_text.h"
#include "page/picture_reference.h"
#include "page/srcset_list.h"

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kAnchorPrefix = "VEXTRONA_";
// The refresh line; its four digits stand 7 bytes before its end once it is written.
constexpr std::string_view kRefreshFormat = "<meta http-equiv=\"refresh\" content=1;URL=#%s%04d>\n";
constexpr long long kRefreshDigitsFromEnd = 7;
// A linked style sheet larger than this is not read for pictures.
constexpr size_t kLargestStyleSheet = size_t{16} << 20;
// All the style sheets of a page together are read up to this.
constexpr size_t kStyleSheetBudget = size_t{64} << 20;
// Sheets imported by imported sheets are followed this deep.
constexpr int kDeepestImport = 8;

// Attributes whose whole value is one URL the browser resolves.
constexpr std::string_view kUrlAttributes[] = {"href",     "src",  "poster",     "background",
                                               "action",   "data", "formaction", "cite",
                                               "longdesc", "icon", "manifest",   "xlink:href"};

// Every attribute the scan reads; the parser is given no other.
const std::vector<std::string_view> kReadAttributes = [] {
    std::vector<std::string_view> names(std::begin(kUrlAttributes), std::end(kUrlAttributes));
    names.insert(names.end(), {"srcset", "imagesrcset", "style", "id", "rel", "type"});
    return names;
}();

// Parse errors are not kept: each would hold a copy of the stack of open elements, which
// for a deeply nested page grows with the square of its depth.
const GumboOptions kParseOptions = [] {
    GumboOptions options = kGumboDefaultOptions;
    options.max_errors = 0;
    return options;
}();

struct GumboDeleter {
    void operator()(GumboOutput* output) const { gumbo_destroy_output(&kParseOptions, output); }
};

std::string_view Trimmed(std::string_view text) {
    constexpr std::string_view kSpace = " \t\n\r\f";
    const size_t start = text.find_first_not_of(kSpace);
    if (start == std::string_view::npos) return {};
    return text.substr(start, text.find_last_not_of(kSpace) - start + 1);
}

// A picture outside the page's folder, named by the folder the file system finds there.
std::string OutsidePicturePath(const std::string& path) {
    const fs::path given = FsPath(path);
    std::error_code error;
    const fs::path folder = fs::weakly_canonical(given.parent_path(), error);
    return GenericPath(
        PathText((error ? given.parent_path().lexically_normal() : folder) / given.filename()));
}

// An attribute value in double quotes; in a page that is not UTF-8, characters beyond
// ASCII become character references, which mean the same in every encoding.
std::string QuotedAttribute(std::string_view value, bool asciiOnly) {
    std::string quoted = "\"";
    for (size_t at = 0; at < value.size();) {
        const char c = value[at];
        if (c == '&') {
            quoted += "&amp;";
        } else if (c == '"') {
            quoted += "&quot;";
        } else if (asciiOnly && static_cast<unsigned char>(c) >= 0x80) {
            const auto [point, length] = CodePointAt(value, at);
            quoted += FormatText("&#%d;", {static_cast<long long>(point)});
            at += length;
            continue;
        } else {
            quoted += c;
        }
        ++at;
    }
    return quoted + "\"";
}

// Bytes beyond ASCII as escapes, for URLs written into a page that is not UTF-8.
std::string AsciiUrl(std::string_view url) {
    constexpr std::string_view kHex = "0123456789ABCDEF";
    std::string ascii;
    for (const char c : url) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ascii += c;
            continue;
        }
        ascii += '%';
        ascii += kHex[byte >> 4];
        ascii += kHex[byte & 15];
    }
    return ascii;
}

// A file URL that also stands unquoted in a CSS url().
std::string PictureUrl(const std::string& path) {
    std::string url;
    for (const char c : FileUrl(path)) {
        if (c == '(') {
            url += "%28";
        } else if (c == ')') {
            url += "%29";
        } else if (c == '\'') {
            url += "%27";
        } else {
            url += c;
        }
    }
    return url;
}

bool IsCopiedElement(const GumboNode* node) {
    constexpr unsigned kCopies =
        GUMBO_INSERTION_RECONSTRUCTED_FORMATTING_ELEMENT | GUMBO_INSERTION_ADOPTION_AGENCY_CLONED;
    return (node->parse_flags & kCopies) != 0;
}

// Elements whose content a browser does not show as markup (scripting on).
bool HoldsNoMarkup(GumboTag tag) {
    switch (tag) {
        case GUMBO_TAG_SCRIPT:
        case GUMBO_TAG_NOSCRIPT:
        case GUMBO_TAG_TEXTAREA:
        case GUMBO_TAG_TITLE:
        case GUMBO_TAG_XMP:
        case GUMBO_TAG_IFRAME:
        case GUMBO_TAG_NOEMBED:
        case GUMBO_TAG_NOFRAMES:
        case GUMBO_TAG_PLAINTEXT:
            return true;
        default:
            return false;
    }
}

// <picture> is younger than the parser's table of tag names.
bool IsPictureElement(const GumboElement& element) {
    if (element.tag != GUMBO_TAG_UNKNOWN) return false;
    GumboStringPiece name = element.original_tag;
    gumbo_tag_from_original_text(&name);
    return name.length == 7 && strncasecmp(name.data, "picture", 7) == 0;
}

// Whether a rel value names a style sheet (and not an alternate one the browser leaves off).
bool IsStyleSheetLink(std::string_view rel) {
    bool styleSheet = false;
    bool alternate = false;
    size_t at = 0;
    while (at < rel.size()) {
        const size_t end = std::min(rel.find_first_of(" \t\n\r\f", at), rel.size());
        const std::string_view word = rel.substr(at, end - at);
        styleSheet =
            styleSheet || (word.size() == 10 && strncasecmp(word.data(), "stylesheet", 10) == 0);
        alternate =
            alternate || (word.size() == 9 && strncasecmp(word.data(), "alternate", 9) == 0);
        at = end + 1;
    }
    return styleSheet && !alternate;
}

const char* AttributeValue(const GumboElement& element, const char* name) {
    const GumboAttribute* attribute = gumbo_get_attribute(&element.attributes, name);
    return attribute == nullptr ? nullptr : attribute->value;
}

bool IsJpegType(std::string_view type) {
    std::string lowered(Trimmed(type));
    std::transform(lowered.begin(), lowered.end(), lowered.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered.empty() || lowered == "image/jpeg" || lowered == "image/jpg" ||
           lowered == "image/pjpeg";
}

// One file a picture of the page shows.
struct PictureFile {
    ReferencedFile file;
    double width = 0;
    double density = 1;
};

// One picture of the page in page order: an img with its candidates, an image button, a CSS
// background, the body background.
struct Picture {
    size_t offset = 0;
    // The element that shows it, for its anchor; none for a style sheet's background.
    const GumboElement* element = nullptr;
    // The file its src names, when that is a JPEG of the page.
    std::optional<PictureFile> source;
    std::vector<PictureFile> candidates;
    // A JPEG given by a direct address, which the program cannot handle.
    std::string refused;
};

// A change of the page's text: `length` bytes at `at` replaced by `text`, or the refresh
// line and the live lines put in.
struct Edit {
    size_t at;
    size_t length;
    std::string text;
    bool refreshLine = false;
};

// The page's line ends as LF: the working page is written with CR LF.
std::string WithLineFeeds(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (size_t at = 0; at < bytes.size();) {
        const size_t crlf = std::min(bytes.find("\r\n", at), bytes.size());
        text.append(bytes.substr(at, crlf - at));
        at = crlf + 1;
    }
    return text;
}

class Scan {
  public:
    Scan(PageScanTarget target, std::string_view pageBytes, WorkingPageWriter& out,
         const std::string& pageFolder)
        : target_(std::move(target)),
          bytes_(WithLineFeeds(pageBytes)),
          out_(out),
          pageFolder_(pageFolder),
          folderPrefix_(FileUrl(pageFolder)),
          text_(DecodePage(bytes_, DetectPageEncoding(bytes_))) {}

    void Run() {
        parserText_ = MakeParserText(text_.utf8, kReadAttributes);
        const std::string& parsedText = parserText_.text;
        const std::unique_ptr<GumboOutput, GumboDeleter> parsed(
            gumbo_parse_with_options(&kParseOptions, parsedText.data(), parsedText.size()));
        if (parsed) {
            base_ = ReadBaseAddress(Trimmed(BaseHref(parsed->root)), folderPrefix_);
            VisitAll(parsed->root);
        }
        hidden_.insert(hidden_.end(), parserText_.inertRanges.begin(),
                       parserText_.inertRanges.end());
        MergeHidden();
        std::erase_if(pictures_, [&](const Picture& picture) { return IsHidden(picture.offset); });
        for (const std::string& sheet : sheets_) StyleSheet(sheet, 0);
        std::stable_sort(pictures_.begin(), pictures_.end(),
                         [](const Picture& a, const Picture& b) { return a.offset < b.offset; });
        for (const Picture& picture : pictures_) MakeSlot(picture);
        WriteWorkingPage();
    }

  private:
    size_t OffsetOf(const char* pointer) const {
        return parserText_.PageTextOffset(static_cast<size_t>(pointer - parserText_.text.data()));
    }

    // The href of the page's first <base> that has one (template content is no part of the
    // page).
    static std::string_view BaseHref(const GumboNode* root) {
        std::vector<const GumboNode*> pending{root};
        while (!pending.empty()) {
            const GumboNode* node = pending.back();
            pending.pop_back();
            if (node->type != GUMBO_NODE_ELEMENT) continue;
            const GumboElement& element = node->v.element;
            if (element.tag == GUMBO_TAG_BASE && element.tag_namespace == GUMBO_NAMESPACE_HTML) {
                if (const char* href = AttributeValue(element, "href")) return href;
            }
            for (unsigned i = element.children.length; i-- > 0;) {
                pending.push_back(static_cast<const GumboNode*>(element.children.data[i]));
            }
        }
        return {};
    }

    // Every element in document order, without recursion: a page may nest very deeply.
    void VisitAll(const GumboNode* root) {
        std::vector<std::pair<const GumboNode*, bool>> pending{{root, false}};
        while (!pending.empty()) {
            const auto [node, inert] = pending.back();
            pending.pop_back();
            if (node->type != GUMBO_NODE_ELEMENT && node->type != GUMBO_NODE_TEMPLATE) continue;
            if (!Visit(node, inert)) continue;
            const GumboVector& children = node->v.element.children;
            const bool childrenInert = inert || node->type == GUMBO_NODE_TEMPLATE;
            for (unsigned i = children.length; i-- > 0;) {
                pending.emplace_back(static_cast<const GumboNode*>(children.data[i]),
                                     childrenInert);
            }
        }
    }

    // One element; whether its children hold markup to visit.
    bool Visit(const GumboNode* node, bool inert) {
        const GumboElement& element = node->v.element;
        if (!IsCopiedElement(node) && element.original_tag.length > 0) {
            RewriteAttributes(element);
            if (!inert && element.tag_namespace == GUMBO_NAMESPACE_HTML) Collect(node);
        }
        if (element.tag == GUMBO_TAG_NOSCRIPT && element.original_tag.length > 0) {
            NoscriptText(OffsetOf(element.original_tag.data));
        }
        if (element.tag == GUMBO_TAG_HEAD && element.original_end_tag.length > 0) {
            refreshAt_ = OffsetOf(element.original_end_tag.data);
        }
        // A minified page leaves out </head>: the lines then go before its body tag.
        if (element.tag == GUMBO_TAG_BODY && element.original_tag.length > 0 && !bodyTagAt_) {
            bodyTagAt_ = OffsetOf(element.original_tag.data);
        }
        if (element.tag == GUMBO_TAG_STYLE) {
            for (unsigned i = 0; i < element.children.length; ++i) {
                const auto* child = static_cast<const GumboNode*>(element.children.data[i]);
                if (child->type == GUMBO_NODE_TEXT || child->type == GUMBO_NODE_WHITESPACE) {
                    StyleText(child->v.text.original_text, inert);
                }
            }
            return false;
        }
        return !HoldsNoMarkup(element.tag);
    }

    // With scripts on, as in every browser, a noscript element's content is text up to its
    // end tag; the parser, which runs without scripts, may have moved its markup elsewhere.
    void NoscriptText(size_t tagStart) {
        // One inside an earlier one's text is covered by it.
        if (!hidden_.empty() && hidden_.back().second > tagStart) return;
        const std::string_view page = text_.utf8;
        size_t end = tagStart;
        for (end = page.find("</", end + 1); end != std::string_view::npos;
             end = page.find("</", end + 1)) {
            if (end + 10 <= page.size() && strncasecmp(page.data() + end + 2, "noscript", 8) == 0) {
                break;
            }
        }
        hidden_.emplace_back(tagStart, std::min(end, page.size()));
    }

    // The ranges whose markup the page does not show, sorted and without overlaps.
    void MergeHidden() {
        std::sort(hidden_.begin(), hidden_.end());
        std::vector<std::pair<size_t, size_t>> merged;
        for (const auto& range : hidden_) {
            if (!merged.empty() && range.first < merged.back().second) {
                merged.back().second = std::max(merged.back().second, range.second);
            } else {
                merged.push_back(range);
            }
        }
        hidden_ = std::move(merged);
    }

    bool IsHidden(size_t offset) const {
        const auto after = std::upper_bound(
            hidden_.begin(), hidden_.end(), offset,
            [](size_t at, const std::pair<size_t, size_t>& range) { return at < range.first; });
        return after != hidden_.begin() && offset > std::prev(after)->first &&
               offset < std::prev(after)->second;
    }

    // A style sheet the page takes in by a <link> or an @import, by its URL relative to the
    // page's folder; nothing when its base leads away from the page's files.
    void AddStyleSheet(std::string_view href) {
        const std::string_view reference = Trimmed(href);
        if (!base_.url && IsPageRelative(reference)) {
            sheets_.push_back(base_.folder + std::string(SplitAtQuery(reference).name));
        }
    }

    // The backgrounds of a style sheet of the site, after the page's own pictures in the order
    // of its rules, then those of the sheets it imports; its url() values are relative to it.
    void StyleSheet(const std::string& url, int depth) {
        if (depth > kDeepestImport || styleSheetBytes_ >= kStyleSheetBudget) return;
        const std::optional<ReferencedFile> sheet = ResolvePictureReference(url);
        if (!sheet || sheet->outsidePageFolder || !readSheets_.insert(sheet->relative).second) {
            return;
        }
        const FileHandle file = OpenFile(pageFolder_ + sheet->relative, "rb");
        FileBytes css;
        if (!file || !ReadWholeFile(
                         file.get(),
                         std::min(kLargestStyleSheet, kStyleSheetBudget - styleSheetBytes_), css)) {
            return;
        }
        styleSheetBytes_ += css.size;
        const std::string folder = url.substr(0, url.find_last_of("/\\") + 1);
        std::vector<std::string> imports;
        for (const CssUrl& found : FindCssUrls(css.View())) {
            const std::string_view reference =
                Trimmed(css.View().substr(found.start, found.length));
            if (!IsPageRelative(reference)) continue;
            const std::string_view name = SplitAtQuery(reference).name;
            if (found.import) imports.push_back(folder + std::string(name));
            if (!found.background || !IsJpegName(name)) continue;
            const std::optional<ReferencedFile> picture =
                ResolvePictureReference(folder + std::string(name));
            if (!picture) continue;
            Picture sheetPicture;
            sheetPicture.offset = text_.utf8.size() + pictures_.size();
            sheetPicture.source = PictureFile{*picture};
            pictures_.push_back(std::move(sheetPicture));
        }
        for (const std::string& imported : imports) StyleSheet(imported, depth + 1);
    }

    // The path of a slot picture the page names.
    std::string SlotPath(const ReferencedFile& file) const {
        return file.outsidePageFolder ? OutsidePicturePath(pageFolder_ + file.relative)
                                      : pageFolder_ + file.relative;
    }

    // The JPEG file of the page that a reference names, if it names one.
    std::optional<ReferencedFile> PageJpeg(std::string_view reference) const {
        reference = Trimmed(reference);
        if (base_.url || !IsPageRelative(reference)) return std::nullopt;
        const std::string_view name = SplitAtQuery(reference).name;
        if (!IsJpegName(name)) return std::nullopt;
        return ResolvePictureReference(base_.folder + std::string(name));
    }

    // The reference as the working page writes it: absolute, a JPEG of the page by its path.
    std::string AbsoluteUrl(std::string_view reference) const {
        const std::string_view trimmed = Trimmed(reference);
        if (trimmed.empty() || trimmed.starts_with('#')) return std::string(reference);
        if (base_.url) return JoinUrl(*base_.url, trimmed);
        if (!IsPageRelative(trimmed)) return std::string(reference);
        if (const std::optional<ReferencedFile> jpeg = PageJpeg(trimmed)) {
            return PictureUrl(SlotPath(*jpeg)) + std::string(SplitAtQuery(trimmed).suffix);
        }
        return folderPrefix_ + base_.folder + std::string(trimmed);
    }

    std::string AbsoluteSrcset(std::string_view value) const {
        std::string rewritten;
        size_t copied = 0;
        for (const SrcsetCandidate& candidate : ParseSrcset(value)) {
            rewritten += value.substr(copied, candidate.start - copied);
            rewritten += AbsoluteUrl(value.substr(candidate.start, candidate.length));
            copied = candidate.start + candidate.length;
        }
        return rewritten + std::string(value.substr(copied));
    }

    std::string AbsoluteCss(std::string_view css) const {
        std::string rewritten;
        size_t copied = 0;
        for (const CssUrl& url : FindCssUrls(css)) {
            rewritten += css.substr(copied, url.start - copied);
            rewritten += AbsoluteUrl(css.substr(url.start, url.length));
            copied = url.start + url.length;
        }
        return rewritten + std::string(css.substr(copied));
    }

    void RewriteAttributes(const GumboElement& element) {
        for (unsigned i = 0; i < element.attributes.length; ++i) {
            const auto* attribute = static_cast<const GumboAttribute*>(element.attributes.data[i]);
            if (attribute->original_value.length == 0) continue;
            const std::string_view name = attribute->name;
            const std::string_view value = attribute->value;
            std::string rewritten;
            if (element.tag == GUMBO_TAG_BASE && name == "href") {
                // Every other reference is absolute already; fragments, the refresh line and
                // the live anchors must stay on the working page.
                rewritten = FileUrl(target_.page.WorkingPagePath);
            } else if (std::find(std::begin(kUrlAttributes), std::end(kUrlAttributes), name) !=
                       std::end(kUrlAttributes)) {
                rewritten = AbsoluteUrl(value);
            } else if (name == "srcset" || name == "imagesrcset") {
                rewritten = AbsoluteSrcset(value);
            } else if (name == "style") {
                rewritten = AbsoluteCss(value);
            } else {
                continue;
            }
            if (rewritten == value) continue;
            edits_.push_back({OffsetOf(attribute->original_value.data),
                              attribute->original_value.length,
                              QuotedAttribute(rewritten, !text_.SameBytes())});
        }
    }

    void StyleText(const GumboStringPiece& css, bool inert) {
        const size_t base = OffsetOf(css.data);
        const std::string_view text(css.data, css.length);
        for (const CssUrl& url : FindCssUrls(text)) {
            const std::string_view reference = text.substr(url.start, url.length);
            std::string rewritten = AbsoluteUrl(reference);
            if (rewritten != reference) {
                if (!text_.SameBytes()) rewritten = AsciiUrl(rewritten);
                edits_.push_back({base + url.start, url.length, std::move(rewritten)});
            }
            if (url.background && !inert) AddBackground(base + url.start, nullptr, reference);
            if (url.import && !inert) AddStyleSheet(reference);
        }
    }

    void AddBackground(size_t offset, const GumboElement* element, std::string_view reference) {
        if (const std::optional<ReferencedFile> jpeg = PageJpeg(reference)) {
            Picture picture;
            picture.offset = offset;
            picture.element = element;
            picture.source = PictureFile{*jpeg};
            pictures_.push_back(std::move(picture));
        }
    }

    // The src of an img or image button: a JPEG of the page, or one the program refuses.
    void ReadSource(const GumboElement& element, Picture& picture) const {
        const char* src = AttributeValue(element, "src");
        if (src == nullptr) return;
        const std::string_view reference = Trimmed(src);
        if (!IsJpegName(SplitAtQuery(reference).name)) return;
        if (const std::optional<ReferencedFile> file = PageJpeg(reference)) {
            picture.source = PictureFile{*file};
        } else {
            picture.refused = base_.url ? JoinUrl(*base_.url, reference) : std::string(reference);
        }
    }

    void ReadCandidates(const char* srcset, Picture& picture) const {
        if (srcset == nullptr) return;
        const std::string_view value = srcset;
        for (const SrcsetCandidate& candidate : ParseSrcset(value)) {
            if (const std::optional<ReferencedFile> file =
                    PageJpeg(value.substr(candidate.start, candidate.length))) {
                picture.candidates.push_back({*file, candidate.width, candidate.density});
            }
        }
    }

    void Collect(const GumboNode* node) {
        const GumboElement& element = node->v.element;
        const size_t offset = OffsetOf(element.original_tag.data);
        if (element.tag == GUMBO_TAG_IMG) {
            Picture picture;
            picture.offset = offset;
            picture.element = &element;
            ReadSource(element, picture);
            ReadCandidates(AttributeValue(element, "srcset"), picture);
            const GumboNode* parent = node->parent;
            if (parent != nullptr && parent->type == GUMBO_NODE_ELEMENT &&
                IsPictureElement(parent->v.element)) {
                const GumboVector& siblings = parent->v.element.children;
                for (unsigned i = 0; i < siblings.length && siblings.data[i] != node; ++i) {
                    const auto* sibling = static_cast<const GumboNode*>(siblings.data[i]);
                    if (sibling->type != GUMBO_NODE_ELEMENT ||
                        sibling->v.element.tag != GUMBO_TAG_SOURCE) {
                        continue;
                    }
                    const char* type = AttributeValue(sibling->v.element, "type");
                    if (type == nullptr || IsJpegType(type)) {
                        ReadCandidates(AttributeValue(sibling->v.element, "srcset"), picture);
                    }
                }
            }
            pictures_.push_back(std::move(picture));
        } else if (element.tag == GUMBO_TAG_INPUT) {
            const char* type = AttributeValue(element, "type");
            if (type != nullptr && Trimmed(type).size() == 5 &&
                strncasecmp(Trimmed(type).data(), "image", 5) == 0) {
                Picture picture;
                picture.offset = offset;
                picture.element = &element;
                ReadSource(element, picture);
                pictures_.push_back(std::move(picture));
            }
        } else if (element.tag == GUMBO_TAG_LINK) {
            const char* rel = AttributeValue(element, "rel");
            const char* href = AttributeValue(element, "href");
            if (rel != nullptr && href != nullptr && IsStyleSheetLink(rel)) AddStyleSheet(href);
        } else if (element.tag == GUMBO_TAG_BODY) {
            if (const char* background = AttributeValue(element, "background")) {
                AddBackground(offset, &element, background);
            }
        }
        if (const char* style = AttributeValue(element, "style")) {
            const std::string_view css = style;
            for (const CssUrl& url : FindCssUrls(css)) {
                if (url.background)
                    AddBackground(offset, &element, css.substr(url.start, url.length));
            }
        }
    }

    // The picture's own file: its src, else its largest candidate.
    static std::vector<const PictureFile*> FilesInOrder(const Picture& picture) {
        std::vector<const PictureFile*> files;
        if (picture.source) files.push_back(&*picture.source);
        const auto largest = std::max_element(picture.candidates.begin(), picture.candidates.end(),
                                              [](const PictureFile& a, const PictureFile& b) {
                                                  return a.width != b.width ? a.width < b.width
                                                                            : a.density < b.density;
                                              });
        if (!picture.source && largest != picture.candidates.end()) files.push_back(&*largest);
        for (const PictureFile& candidate : picture.candidates) {
            if (files.empty() || &candidate != files.front()) files.push_back(&candidate);
        }
        return files;
    }

    void MakeSlot(const Picture& picture) {
        if (!picture.refused.empty())
            target_.messenger.Tell(165, MessageButtons::Ok, {picture.refused});
        const std::vector<const PictureFile*> files = FilesInOrder(picture);
        if (files.empty()) return;
        std::vector<std::string> paths;
        for (const PictureFile* file : files) {
            // Another size outside the page's folder is never written without the user's word.
            if (file != files.front() && file->file.outsidePageFolder) continue;
            std::string path = SlotPath(file->file);
            if (std::find(paths.begin(), paths.end(), path) == paths.end()) {
                paths.push_back(std::move(path));
            }
        }
        // A file shown again belongs to the slot that showed it first.
        for (const std::string& path : paths) {
            const auto known = slotOfFile_.find(path);
            if (known == slotOfFile_.end()) continue;
            for (const std::string& other : paths) AddFile(known->second, other);
            return;
        }
        if (!target_.listingOnly && !PathExists(paths.front())) {
            MakeMissingPicture(files.front()->file, paths.front());
        }
        // Whichever size the browser picks shows the slot's placeholder; a variant whose
        // folder is missing waits for the slot's first picture.
        for (size_t i = 1; i < paths.size() && !target_.listingOnly; ++i) {
            if (!PathExists(paths[i])) target_.makeMissingPicture(paths[i]);
        }
        OpenPage& page = target_.page;
        page.AddSlot(paths.front());
        const int slot = page.SlotCount - 1;
        slotOfFile_.emplace(paths.front(), slot);
        slotUrls_.emplace_back(1, PictureUrl(paths.front()));
        for (const std::string& path : paths) AddFile(slot, path);
        if (picture.element != nullptr) Anchor(*picture.element, page.SlotCount);
    }

    void AddFile(int slot, const std::string& path) {
        if (!slotOfFile_.emplace(path, slot).second) return;
        target_.page.AddVariant(slot, path);
        slotUrls_[static_cast<size_t>(slot)].push_back(PictureUrl(path));
    }

    // The slot's anchor: an id on the picture's own element, which changes no layout; an
    // element with an id of its own gets a closed anchor before it.
    void Anchor(const GumboElement& element, int slot) {
        const std::string name =
            FormatText("%s%04d", {kAnchorPrefix, static_cast<long long>(slot)});
        const size_t tag = OffsetOf(element.original_tag.data);
        if (!anchored_.insert(tag).second) return;
        if (AttributeValue(element, "id") != nullptr) {
            edits_.push_back({tag, 0, "<a name=\"" + name + "\"></a>"});
            return;
        }
        const std::string_view text(element.original_tag.data, element.original_tag.length);
        const size_t nameEnd = std::min(text.find_first_of(" \t\n\r\f/>", 1), text.size());
        edits_.push_back({tag + nameEnd, 0, " id=\"" + name + "\""});
    }

    void MakeMissingPicture(const ReferencedFile& file, const std::string& slotPath) {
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

    // Walks the folders of `relative` below the page's folder, creating each missing one the
    // user agrees to.
    void CreateFoldersOf(const std::string& relative) {
        std::string folder = pageFolder_;
        std::string_view rest = relative;
        for (size_t separator = rest.find('/'); separator != std::string_view::npos;
             separator = rest.find('/')) {
            const std::string part(rest.substr(0, separator));
            rest.remove_prefix(separator + 1);
            folder += part;
            if (!IsDirectory(folder)) {
                if (target_.messenger.Tell(161, MessageButtons::YesNo, {part},
                                           MessageAnswer::Yes) != MessageAnswer::Yes) {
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

    void WriteRefreshLine() {
        out_.Write(FormatText(kRefreshFormat, {kAnchorPrefix, 0LL}));
        const long long offset = out_.Position() - kRefreshDigitsFromEnd;
        target_.page.RefreshNumberOffset = offset <= INT32_MAX ? static_cast<int>(offset) : -1;
        out_.Write(LivePageLines(FileUrl(LiveStatePath(target_.page.WorkingPagePath)),
                                 target_.page.PageVersion, slotUrls_));
    }

    // The page's bytes with the edits made, in the page's own encoding.
    void WriteWorkingPage() {
        if (!refreshAt_) refreshAt_ = bodyTagAt_;
        if (refreshAt_) edits_.push_back({*refreshAt_, 0, std::string(), true});
        std::stable_sort(edits_.begin(), edits_.end(),
                         [](const Edit& a, const Edit& b) { return a.at < b.at; });
        size_t copied = 0;
        for (const Edit& edit : edits_) {
            const size_t at = text_.PageOffset(edit.at);
            if (at < copied) continue;
            out_.Write(std::string_view(bytes_).substr(copied, at - copied));
            if (edit.refreshLine) {
                WriteRefreshLine();
            } else {
                out_.Write(edit.text);
            }
            copied = text_.PageOffset(edit.at + edit.length);
        }
        out_.Write(std::string_view(bytes_).substr(copied));
    }

    PageScanTarget target_;
    const std::string bytes_;
    WorkingPageWriter& out_;
    const std::string pageFolder_;
    const std::string folderPrefix_;
    BaseAddress base_;
    const PageText text_;
    std::vector<Picture> pictures_;
    std::vector<Edit> edits_;
    std::optional<size_t> refreshAt_;
    std::optional<size_t> bodyTagAt_;
    std::map<std::string, int> slotOfFile_;
    std::vector<std::vector<std::string>> slotUrls_;
    std::set<size_t> anchored_;
    // What the parser reads of the page.
    ParserText parserText_;
    // Noscript content and the content of templates the parser was not shown.
    std::vector<std::pair<size_t, size_t>> hidden_;
    std::vector<std::string> sheets_;
    std::set<std::string> readSheets_;
    size_t styleSheetBytes_ = 0;
};

}  // namespace

std::span<const std::string_view> AttributesTheScanReads() {
    return kReadAttributes;
}

void ScanPage(PageScanTarget target, std::string_view pageBytes, WorkingPageWriter& out,
              const std::string& pageFolder) {
    Scan(std::move(target), pageBytes, out, pageFolder).Run();
}
