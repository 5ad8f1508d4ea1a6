/*
 * Finds URLs in one forward pass over CSS text without building a syntax tree. Scanner::Run calls
 * Step repeatedly, and each step consumes a comment, a string, a url() or a few characters and
 * returns the offset to go on from. Two pieces of state link the steps: where the current
 * declaration began, which decides whether a URL is a background, and whether an @import still
 * waits for its URL. Offsets refer to the text as given, with escapes left undecoded.
 */
#include "page/css_urls.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace {

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f';
}

// Compares without regard to case; `word` itself must be in lower case.
bool LettersAt(std::string_view text, size_t at, std::string_view word) {
    if (at + word.size() > text.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(text[at + i])) != word[i]) return false;
    }
    return true;
}

// The end of the string that opens with the quote at `at` (after its closing quote).
size_t StringEnd(std::string_view css, size_t at) {
    const char quote = css[at];
    for (size_t i = at + 1; i < css.size(); ++i) {
        // The character after a backslash is skipped, so an escaped quote or line break does not
        // end the string.
        if (css[i] == '\\') {
            ++i;
        } else if (css[i] == quote || css[i] == '\n') {
            return i + 1;
        }
    }
    return css.size();
}

class Scanner {
  public:
    explicit Scanner(std::string_view css) : css_(css) {}

    std::vector<CssUrl> Run() {
        for (size_t at = 0; at < css_.size();) at = Step(at);
        return urls_;
    }

  private:
    // The result is always greater than `at`, which is what makes Run() end.
    size_t Step(size_t at) {
        const char c = css_[at];
        if (c == '/' && at + 1 < css_.size() && css_[at + 1] == '*') {
            const size_t end = css_.find("*/", at + 2);
            return end == std::string_view::npos ? css_.size() : end + 2;
        }
        if (c == '"' || c == '\'') {
            const size_t end = StringEnd(css_, at);
            if (importPending_) {
                // The range leaves out both quotes: for "a.css" at offset 10 the end is 17, giving
                // start 11 and length 5. The max keeps a lone quote at the end of the text from
                // wrapping the unsigned length.
                urls_.push_back({at + 1, std::max(end - at, size_t{2}) - 2, false, true});
                importPending_ = false;
            }
            return end;
        }
        if (c == '{' || c == '}' || c == ';') {
            // A brace or semicolon ends the declaration, so the next property name is looked for
            // from here. It also ends an @import that found no URL.
            declarationStart_ = at + 1;
            importPending_ = false;
            return at + 1;
        }
        if (c == '@' && LettersAt(css_, at + 1, "import")) {
            importPending_ = true;
            return at + 7;
        }
        // A name character in front means that these letters are the tail of a longer name, as in
        // my-url(.
        if (LettersAt(css_, at, "url(") && (at == 0 || !IsNameCharacter(css_[at - 1]))) {
            const bool import = importPending_;
            // Only the first URL belongs to the @import; later strings in the same rule are not
            // style sheets.
            importPending_ = false;
            return Url(at + 4, import);
        }
        return at + 1;
    }

    static bool IsNameCharacter(char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_';
    }

    // `at` is the offset just after the opening parenthesis; the result is the offset after the
    // closing one, or the end of the text. Semicolons inside the URL, as in data: URLs, are thus
    // never seen by Step() and do not move the declaration's start.
    size_t Url(size_t at, bool import) {
        const size_t open = at;
        while (at < css_.size() && IsSpace(css_[at])) ++at;
        if (at == css_.size()) return at;
        size_t start = at;
        size_t end = 0;
        size_t after = 0;
        if (css_[at] == '"' || css_[at] == '\'') {
            after = StringEnd(css_, at);
            start = at + 1;
            end = std::max(after - 1, start);
            // The search begins after the string, so a parenthesis inside the quotes does not
            // close the url().
            const size_t close = css_.find(')', after);
            after = close == std::string_view::npos ? css_.size() : close + 1;
        } else {
            const size_t close = css_.find(')', at);
            after = close == std::string_view::npos ? css_.size() : close + 1;
            end = close == std::string_view::npos ? css_.size() : close;
            while (end > start && IsSpace(css_[end - 1])) --end;
        }
        urls_.push_back({start, end - start, !import && InBackground(open), import});
        return after;
    }

    // Whether the declaration the scan is in sets background or background-image.
    bool InBackground(size_t urlAt) const {
        // For "background: red url(" the text before the first colon is the property name,
        // whatever values stand between it and the URL.
        const std::string_view declaration =
            css_.substr(declarationStart_, urlAt - declarationStart_);
        const size_t colon = declaration.find(':');
        if (colon == std::string_view::npos) return false;
        std::string name(declaration.substr(0, colon));
        name.erase(std::remove_if(name.begin(), name.end(), IsSpace), name.end());
        std::transform(name.begin(), name.end(), name.begin(),
                       [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
        return name == "background" || name == "background-image";
    }

    std::string_view css_;
    std::vector<CssUrl> urls_;
    // Starting at 0 lets a style attribute, which has no opening brace, begin with a declaration.
    size_t declarationStart_ = 0;
    bool importPending_ = false;
};

}  // namespace

std::vector<CssUrl> FindCssUrls(std::string_view css) {
    return Scanner(css).Run();
}
