#include "page/parser_text.h"

#include <algorithm>
#include <array>
#include <bit>
#include <initializer_list>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

bool IsLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c;
}

bool IsOneOf(std::string_view name, std::initializer_list<std::string_view> names) {
    return std::find(names.begin(), names.end(), name) != names.end();
}

bool IsVoid(std::string_view name) {
    return IsOneOf(
        name, {"area", "base", "basefont", "bgsound", "br", "col", "embed", "frame", "hr", "image",
               "img", "input", "keygen", "link", "meta", "param", "source", "track", "wbr"});
}

// Elements whose content the tokenizer reads as text up to their end tag (scripting off, as
// the parser runs: a noscript's content is markup to it).
bool IsRawText(std::string_view name) {
    return IsOneOf(
        name, {"iframe", "noembed", "noframes", "script", "style", "textarea", "title", "xmp"});
}

// The stacks of open elements the parser's closing rules look through: a rule stops at the
// nearest open element of its kind.
enum Kind : unsigned {
    kDefaultScope = 1,
    kButtonScope = 2,
    kTableScope = 4,
    kListItemScope = 8,
    kSpecial = 16,
    kFormatting = 32,
};
constexpr unsigned kKinds = 6;

// The elements the parser treats as special, between spaces.
constexpr std::string_view kSpecialElements =
    "address applet area article aside base basefont bgsound blockquote body br "
    "button caption center col colgroup dd details dir div dl dt embed fieldset "
    "figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 head header "
    "hgroup hr html iframe img input keygen li link listing main marquee menu meta "
    "nav noembed noframes noscript object ol p param plaintext pre script search "
    "section select source style summary table tbody td template textarea tfoot th "
    "thead title tr track ul wbr xmp svg math mi mo mn ms mtext annotation-xml "
    "foreignobject desc";

unsigned KindsOf(std::string_view tag) {
    static const std::unordered_map<std::string_view, unsigned> kTable = [] {
        std::unordered_map<std::string_view, unsigned> kinds;
        for (size_t at = 0; at < kSpecialElements.size();) {
            const size_t end = std::min(kSpecialElements.find(' ', at), kSpecialElements.size());
            const std::string_view name = kSpecialElements.substr(at, end - at);
            at = end + 1;
            kinds[name] |= kSpecial;
            if (name != "address" && name != "div" && name != "p") kinds[name] |= kListItemScope;
        }
        for (const std::string_view name : {"applet", "caption", "html", "table", "td", "th",
                                            "marquee", "object", "template", "svg", "math"}) {
            kinds[name] |= kDefaultScope | kButtonScope;
        }
        kinds["button"] |= kButtonScope;
        for (const std::string_view name : {"html", "table", "template"})
            kinds[name] |= kTableScope;
        for (const std::string_view name : {"a", "b", "big", "code", "em", "font", "i", "nobr", "s",
                                            "small", "strike", "strong", "tt", "u"}) {
            kinds[name] |= kFormatting;
        }
        return kinds;
    }();
    const auto found = kTable.find(tag);
    return found == kTable.end() ? 0 : found->second;
}

// A start tag of a family closes an open element of the family first, unless an element of
// the rule's kind stands between them.
struct ClosingRule {
    std::vector<std::string_view> family;
    Kind stopsAt;
};

const ClosingRule* ClosingRuleOf(std::string_view name) {
    static const ClosingRule kRules[] = {
        {{"p"}, kButtonScope},
        {{"li"}, kListItemScope},
        {{"dd", "dt"}, kListItemScope},
        {{"tr"}, kTableScope},
        {{"td", "th"}, kTableScope},
        {{"thead", "tbody", "tfoot"}, kTableScope},
        // The adoption agency leaves a block inside the formatting element open.
        {{"a"}, kSpecial},
        {{"nobr"}, kSpecial},
        {{"button"}, kDefaultScope},
    };
    for (const ClosingRule& rule : kRules) {
        if (std::find(rule.family.begin(), rule.family.end(), name) != rule.family.end()) {
            return &rule;
        }
    }
    return nullptr;
}

// Block elements close an open paragraph before they open.
bool ClosesParagraph(std::string_view name) {
    static const std::unordered_set<std::string_view> kBlocks = [] {
        std::unordered_set<std::string_view> blocks;
        for (const std::string_view block :
             {"address", "article", "aside", "blockquote", "center",     "details", "dialog",
              "dir",     "div",     "dl",    "fieldset",   "figcaption", "figure",  "footer",
              "header",  "hgroup",  "main",  "menu",       "nav",        "ol",      "search",
              "section", "summary", "ul",    "h1",         "h2",         "h3",      "h4",
              "h5",      "h6",      "pre",   "listing",    "form",       "hr",      "xmp",
              "li",      "dd",      "dt",    "plaintext"}) {
            blocks.insert(block);
        }
        return blocks;
    }();
    return kBlocks.contains(name);
}

// The kind an end tag's search for its element stops at.
Kind EndTagStopsAt(std::string_view name) {
    if (name == "p") return kButtonScope;
    if (name == "li" || name == "dd" || name == "dt") return kListItemScope;
    const unsigned kinds = KindsOf(name);
    if ((kinds & kFormatting) != 0) return kSpecial;
    return (kinds & kSpecial) != 0 ? kDefaultScope : kSpecial;
}

struct OpenElement {
    std::string name;
    bool blank = false;
    size_t start = 0;
};

class Pass {
  public:
    Pass(std::string_view html, std::span<const std::string_view> keptAttributes, size_t deepest)
        : html_(html), keptAttributes_(keptAttributes), deepest_(deepest) {}

    ParserText Run() {
        size_t text = 0;
        for (size_t at = html_.find('<'); at != std::string_view::npos; at = html_.find('<', at)) {
            if (!StartsMarkup(at)) {
                ++at;
                continue;
            }
            Text(text, at);
            at = Markup(at);
            text = at;
        }
        Text(text, html_.size());
        while (!open_.empty()) Pop(html_.size());
        result_.origins.emplace_back(result_.text.size(), html_.size());
        return std::move(result_);
    }

  private:
    // Whether the tokenizer reads the '<' at `at` as the start of markup rather than text.
    bool StartsMarkup(size_t at) const {
        const std::string_view rest = html_.substr(at);
        if (rest.size() < 2) return false;
        if (rest[1] == '/') return rest.size() > 2;
        return rest[1] == '!' || rest[1] == '?' || IsLetter(rest[1]);
    }

    // The markup that starts at `at`, given to the parser; where the scan goes on.
    size_t Markup(size_t at) {
        const std::string_view rest = html_.substr(at);
        size_t end = 0;
        if (rest.starts_with("<!--")) {
            end = CommentEnd(at + 4);
        } else if (rest[1] == '!' || rest[1] == '?' || (rest[1] == '/' && !IsLetter(rest[2]))) {
            end = Past('>', at + 2);
        } else {
            return rest[1] == '/' ? EndTag(at) : StartTag(at);
        }
        Verbatim(at, end);
        return end;
    }

    size_t Past(char c, size_t from) const {
        const size_t found = html_.find(c, from);
        return found == std::string_view::npos ? html_.size() : found + 1;
    }

    size_t CommentEnd(size_t from) const {
        if (html_.substr(from).starts_with(">")) return from + 1;
        if (html_.substr(from).starts_with("->")) return from + 2;
        for (size_t dashes = html_.find("--", from); dashes != std::string_view::npos;
             dashes = html_.find("--", dashes + 1)) {
            const std::string_view after = html_.substr(dashes + 2);
            if (after.starts_with(">")) return dashes + 3;
            if (after.starts_with("!>")) return dashes + 4;
        }
        return html_.size();
    }

    // The lower-case name of the tag whose name starts at `from`, and where it ends.
    std::pair<std::string, size_t> TagName(size_t from) const {
        std::string name;
        size_t at = from;
        while (at < html_.size() && !IsSpace(html_[at]) && html_[at] != '/' && html_[at] != '>') {
            name += Lower(html_[at++]);
        }
        return {std::move(name), at};
    }

    struct TagEnding {
        size_t end;
        bool selfClosing;
        // Whether a '>' ends it (the tokenizer drops a tag the page's end cuts off).
        bool closed;
    };

    // Past the attributes to the end of the tag, noting each attribute with the white space
    // before it.
    TagEnding TagEnd(size_t at) {
        attributes_.clear();
        const size_t size = html_.size();
        size_t separator = at;
        while (at < size) {
            const char c = html_[at];
            if (c == '>') return {at + 1, false, true};
            if (c == '/') {
                if (at + 1 < size && html_[at + 1] == '>') return {at + 2, true, true};
                ++at;
                continue;
            }
            if (IsSpace(c)) {
                ++at;
                continue;
            }
            const size_t name = at++;
            while (at < size && !IsSpace(html_[at]) && html_[at] != '/' && html_[at] != '>' &&
                   html_[at] != '=') {
                ++at;
            }
            attributes_.push_back({separator, name, at, at});
            while (at < size && IsSpace(html_[at])) ++at;
            if (at == size || html_[at] != '=') {
                separator = attributes_.back().end;
                continue;
            }
            ++at;
            while (at < size && IsSpace(html_[at])) ++at;
            if (at < size && (html_[at] == '"' || html_[at] == '\'')) {
                at = Past(html_[at], at + 1);
            } else {
                while (at < size && !IsSpace(html_[at]) && html_[at] != '>') ++at;
            }
            separator = attributes_.back().end = at;
        }
        return {size, false, false};
    }

    bool KeepsAttribute(std::string_view name) const {
        const auto same = [&](std::string_view kept) {
            return kept.size() == name.size() &&
                   std::equal(kept.begin(), kept.end(), name.begin(),
                              [](char a, char b) { return Lower(a) == Lower(b); });
        };
        // What the tree builder itself looks at: an input's type, an annotation's encoding.
        return same("type") || same("encoding") ||
               std::any_of(keptAttributes_.begin(), keptAttributes_.end(), same);
    }

    // A start tag with the attributes the scan or the tree builder reads; a formatting
    // element keeps them all, as the parser compares them.
    void StartTagText(size_t at, size_t nameEnd, const TagEnding& ending, std::string_view name) {
        if (!ending.closed || (KindsOf(name) & kFormatting) != 0 || name == "isindex") {
            Verbatim(at, ending.end);
            return;
        }
        Verbatim(at, nameEnd);
        for (const Attribute& attribute : attributes_) {
            if (KeepsAttribute(html_.substr(attribute.name, attribute.nameEnd - attribute.name))) {
                Verbatim(attribute.separator, attribute.end);
            }
        }
        Verbatim(ending.end - (ending.selfClosing ? 2 : 1), ending.end);
    }

    size_t StartTag(size_t at) {
        auto [name, nameEnd] = TagName(at + 1);
        const TagEnding ending = TagEnd(nameEnd);
        const size_t end = ending.end;
        const bool selfClosing = ending.selfClosing;
        if (foreign_ == 0 && IsRawText(name)) {
            const size_t close = RawTextEnd(name, end);
            Verbatim(at, close);
            return close;
        }
        if (name == "plaintext") {
            Verbatim(at, html_.size());
            return html_.size();
        }
        if ((foreign_ == 0 && IsVoid(name)) || (foreign_ > 0 && selfClosing) ||
            IsOneOf(name, {"html", "head", "body"})) {
            StartTagText(at, nameEnd, ending, name);
            return end;
        }
        // Parts of a table outside any table are dropped by the parser.
        if (IsOneOf(name, {"caption", "col", "colgroup", "tbody", "td", "tfoot", "th", "thead",
                           "tr", "frame"}) &&
            Indices("table") == nullptr && Indices("template") == nullptr) {
            Verbatim(at, end);
            return end;
        }
        if (name == "option" && !open_.empty() && open_.back().name == "option") Pop(at);
        // Ruby text closes only the elements whose end tags are implied, from the top.
        if (IsOneOf(name, {"rb", "rp", "rt", "rtc"})) {
            while (!open_.empty() &&
                   IsOneOf(open_.back().name, {"dd", "dt", "li", "optgroup", "option", "p", "rb",
                                               "rp", "rt", "rtc"})) {
                Pop(at);
            }
        }
        if (ClosesParagraph(name)) {
            if (const auto* paragraphs = Indices("p");
                paragraphs != nullptr && !Stops(kButtonScope, paragraphs->back())) {
                const size_t paragraph = paragraphs->back();
                while (open_.size() > paragraph) Pop(at);
            }
        }
        if (const ClosingRule* rule = ClosingRuleOf(name)) {
            size_t member = 0;
            bool open = false;
            for (const std::string_view family : rule->family) {
                if (const auto* indices = Indices(family)) {
                    member = std::max(member, indices->back());
                    open = true;
                }
            }
            if (open && !Stops(rule->stopsAt, member)) {
                while (open_.size() > member) Pop(at);
            }
        }
        const bool blank = open_.size() >= deepest_;
        if (blank) {
            Blank(at);
        } else {
            StartTagText(at, nameEnd, ending, name);
        }
        if (name == "svg" || name == "math") ++foreign_;
        Push(std::move(name), blank, at);
        return end;
    }

    size_t EndTag(size_t at) {
        const auto [name, nameEnd] = TagName(at + 2);
        const size_t end = TagEnd(nameEnd).end;
        const auto* indices = Indices(name);
        if (indices == nullptr || Stops(EndTagStopsAt(name), indices->back())) {
            Verbatim(at, end);
            return end;
        }
        const size_t element = indices->back();
        // A form's end tag takes the form alone out of the stack.
        if (name == "form" && element + 1 != open_.size()) {
            Verbatim(at, end);
            return end;
        }
        const bool blank = open_[element].blank;
        while (open_.size() > element) Pop(at);
        if (blank) {
            Blank(at);
        } else {
            Verbatim(at, end);
        }
        return end;
    }

    size_t RawTextEnd(const std::string& name, size_t from) const {
        for (size_t close = html_.find("</", from); close != std::string_view::npos;
             close = html_.find("</", close + 2)) {
            const size_t after = close + 2 + name.size();
            if (after > html_.size()) break;
            bool same = true;
            for (size_t i = 0; i < name.size() && same; ++i) {
                same = Lower(html_[close + 2 + i]) == name[i];
            }
            if (same && (after == html_.size() || IsSpace(html_[after]) || html_[after] == '/' ||
                         html_[after] == '>')) {
                return close;
            }
        }
        return html_.size();
    }

    // Where the elements of that name are open, the latest last; none when none is.
    const std::vector<size_t>* Indices(std::string_view name) const {
        const auto found = indices_.find(std::string(name));
        return found == indices_.end() || found->second.empty() ? nullptr : &found->second;
    }

    // Whether an open element of the kind stands above the element at `index`.
    bool Stops(Kind kind, size_t index) const {
        const std::vector<size_t>& stops =
            kindIndices_[static_cast<size_t>(std::countr_zero(static_cast<unsigned>(kind)))];
        return !stops.empty() && stops.back() > index;
    }

    void Push(std::string name, bool blank, size_t at) {
        const size_t index = open_.size();
        const unsigned kinds = KindsOf(name);
        for (unsigned kind = 0; kind < kKinds; ++kind) {
            if ((kinds & (1U << kind)) != 0) kindIndices_[kind].push_back(index);
        }
        indices_[name].push_back(index);
        open_.push_back({std::move(name), blank, at});
    }

    void Pop(size_t at) {
        const OpenElement& top = open_.back();
        if (top.blank && (top.name == "template" || top.name == "noscript")) {
            result_.inertRanges.emplace_back(top.start, at);
        }
        if (top.name == "svg" || top.name == "math") --foreign_;
        const unsigned kinds = KindsOf(top.name);
        for (unsigned kind = 0; kind < kKinds; ++kind) {
            if ((kinds & (1U << kind)) != 0) kindIndices_[kind].pop_back();
        }
        indices_[top.name].pop_back();
        open_.pop_back();
    }

    void Verbatim(size_t from, size_t to) {
        if (from == to) return;
        result_.origins.emplace_back(result_.text.size(), from);
        result_.text.append(html_.substr(from, to - from));
    }

    // Text holds no pictures and, for the tree the parser builds, counts only by whether it
    // is all white space: one character stands for it.
    void Text(size_t from, size_t to) {
        if (from == to) return;
        const std::string_view text = html_.substr(from, to - from);
        result_.origins.emplace_back(result_.text.size(), from);
        result_.text += std::all_of(text.begin(), text.end(), IsSpace) ? ' ' : '.';
    }

    // A tag beyond the depth reaches the parser as white space.
    void Blank(size_t at) {
        result_.origins.emplace_back(result_.text.size(), at);
        result_.text += ' ';
        ++result_.blankedTags;
    }

    // An attribute of the tag being read: the white space before it, its name, its end.
    struct Attribute {
        size_t separator;
        size_t name;
        size_t nameEnd;
        size_t end;
    };

    std::string_view html_;
    std::span<const std::string_view> keptAttributes_;
    size_t deepest_;
    std::vector<Attribute> attributes_;
    std::vector<OpenElement> open_;
    std::unordered_map<std::string, std::vector<size_t>> indices_;
    std::array<std::vector<size_t>, kKinds> kindIndices_;
    int foreign_ = 0;
    ParserText result_;
};

}  // namespace

ParserText MakeParserText(std::string_view html, std::span<const std::string_view> keptAttributes,
                          size_t deepest) {
    return Pass(html, keptAttributes, deepest).Run();
}

size_t ParserText::PageTextOffset(size_t parserOffset) const {
    const auto after = std::upper_bound(
        origins.begin(), origins.end(), parserOffset,
        [](size_t at, const std::pair<size_t, size_t>& origin) { return at < origin.first; });
    if (after == origins.begin()) return parserOffset;
    const auto& [parserStart, pageStart] = *std::prev(after);
    return pageStart + (parserOffset - parserStart);
}
