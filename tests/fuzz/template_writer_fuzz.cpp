// WriteTemplatePage on a template of arbitrary bytes, with an arbitrary picture count and page
// name, into a site folder beside the template's folder. The page must be written whole, and
// nothing may land outside the site folder but files copied from the template's folder.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>

#include "base/atomic_file.h"
#include "fuzz_support.h"
#include "support/fake_clock.h"
#include "support/fake_prompter.h"
#include "support/temp_folder.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

using Files = std::map<std::string, std::string>;

// Every file below `folder`, by its path relative to it, with its content.
Files FilesBelow(const std::string& folder) {
    Files files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        std::string bytes;
        if (FileHandle file = OpenFile(entry.path().string(), "rb")) {
            char buffer[4096];
            for (size_t n; (n = fread(buffer, 1, sizeof buffer, file.get())) > 0;) {
                bytes.append(buffer, n);
            }
        }
        files[entry.path().lexically_relative(folder).string()] = bytes;
    }
    return files;
}

// Lone LFs become CR LF, as the page is written.
std::string WithCrLf(std::string_view text) {
    std::string out;
    for (const char c : text) {
        if (c == '\n') out += '\r';
        out += c;
    }
    return out;
}

struct Session {
    TempFolder root;
    FakePrompter prompter;
    FakeClock clock;
    Workspace ws{Ports{.prompter = &prompter, .clock = &clock}};
    std::string site = root.File("site");
    std::string templates = root.File("templates");

    Session() {
        fs::create_directories(site);
        fs::create_directories(templates);
        root.Write("templates/style.css", "body{}");
        root.Write("templates/back ground.png", "png");
        root.Write("outside.css", "outside");
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Session session;
    Workspace& ws = session.ws;
    FuzzedDataProvider input(data, size);
    const int count = input.ConsumeIntegralInRange(-2, 40);
    std::string name = input.ConsumeRandomLengthString(24);
    const std::string templateText = input.ConsumeRemainingBytesAsString();
    // The page's name comes from the new-page dialog, which takes a plain file name; one that
    // looks like a temporary file would be taken for one.
    if (name.empty() || name.find_first_of(std::string_view("/\0", 2)) != std::string::npos ||
        name == "." || name == ".." || name.find(kTemporaryMark) != std::string::npos) {
        name = "page.htm";
    }

    fs::remove_all(session.site);
    fs::create_directories(session.site);
    ws.newPage.TemplatePath = JoinPath(session.templates, "template.htm");
    if (FileHandle file = OpenFile(ws.newPage.TemplatePath, "wb")) {
        fwrite(templateText.data(), 1, templateText.size(), file.get());
    }
    const Files before = FilesBelow(session.root.Path());
    session.prompter.shown.clear();

    const std::string page = JoinPath(session.site, name);
    std::string pattern;
    Expect(ws.WriteTemplatePage(page, pattern, count), "a readable template makes its page");

    Files after = FilesBelow(session.root.Path());
    const Files written = FilesBelow(session.site);
    Expect(written.count(name) == 1, "the page is there");
    for (const auto& [path, content] : written) {
        Expect(path.find(kTemporaryMark) == std::string::npos, "no temporary file is left");
        if (path == name) continue;
        const auto source = before.find("templates/" + path);
        Expect(path.find('/') == std::string::npos && source != before.end() &&
                   source->second == content && path != "template.htm",
               "only files of the template's folder are copied beside the page");
        after.erase("site/" + path);
    }
    after.erase("site/" + name);
    Expect(after == before, "nothing outside the site folder changes");

    const bool plain = templateText.find("<VEXTRONA_") == std::string::npos &&
                       templateText.find_first_of(std::string_view("\r\0", 2)) == std::string::npos;
    if (plain) Expect(written.at(name) == WithCrLf(templateText), "a plain template is copied");
    return 0;
}
