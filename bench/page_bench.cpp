// Times loading a large page with many slots against reading and writing the same bytes,
// the HTML tokenizer as loads use it (and gumbo on the whole text) against the same floor, a page
// nested 100,000 tags deep against its own floor, listing the slots' sizes, and importing a
// 24-megapixel photograph into a slot beside a full-size read of the same photograph.
#include <benchmark/benchmark.h>
#include <gumbo.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "base/atomic_file.h"
#include "base/file_system.h"
#include "bench_support.h"
#include "page/page_scanner.h"
#include "page/parser_text.h"
#include "picture/picture_file.h"
#include "workspace/workspace.h"

namespace {

namespace fs = std::filesystem;

constexpr int kSlots = 300;
constexpr size_t kPageBytes = 2 * 1024 * 1024;
constexpr int kPhotoWidth = 6000;
constexpr int kPhotoHeight = 4000;

// These names tie the two lists in main together: a ratio refers to its two benchmarks by the same
// constants they are listed under.
const char* const kLoad = "LoadPage 2 MB, 300 slots";
const char* const kFloor = "read + write the 2 MB page";
const char* const kParse = "gumbo_parse 2 MB page";
const char* const kCap = "MakeParserText 2 MB page";
const char* const kParseParserText = "MakeParserText + gumbo_parse 2 MB page";
const char* const kDeepLoad = "LoadPage 100,000 tags deep";
const char* const kDeepFloor = "read + write the deep page";
const char* const kSizes = "ReadJpegFileSize 300 slots";
const char* const kImport = "ImportSlotPicture 6000x4000 into 480x360";
const char* const kFullRead = "ReadPictureFile 6000x4000";
const char* const kTurboEighth = "tjDecompress2 6000x4000 at 1/8";

// A page of about 2 MB: paragraphs of text with 300 pictures spread through it.
std::string LargePage() {
    std::string page = "<html><head><title>Catalogue</title></head>\n<body>\n";
    const std::string paragraph =
        "<p class=\"item\">Lorem ipsum dolor sit amet, consectetur adipiscing elit, sed do "
        "eiusmod tempor incididunt ut labore et dolore magna aliqua.</p>\n";
    // 2,097,152 / 300 gives 6990 bytes of text before each picture. A paragraph has 144 bytes, so
    // the loop below adds 49 of them, 7056 bytes, and the page ends a little above 2 MB.
    const size_t perSlot = kPageBytes / kSlots;
    for (int i = 1; i <= kSlots; ++i) {
        const size_t until = page.size() + perSlot;
        while (page.size() < until) page += paragraph;
        // The numbers run from 1 to 300 like the files the fixture writes to site/img, so every
        // picture on the page has its file.
        page += "<div><img src=\"img/item_" + std::to_string(i) + ".jpg\" width=\"480\" alt=\"" +
                std::to_string(i) + "\"></div>\n";
    }
    return page + "</body></html>\n";
}

// Built once in main: a site folder with the large page, the deep page and their pictures, a
// photograph beside it, and a workspace that opens them. The benchmarks share the workspace, so a
// page loaded by one is still open in the next.
struct Fixture {
    fs::path folder;
    std::string page;
    std::string deepPage;
    std::string photograph;
    std::unique_ptr<Workspace> workspace;

    Fixture() {
        folder = MakeBenchFolder();
        fs::create_directories(folder / "capture");
        fs::create_directories(folder / "site" / "img");
        setenv("VEXTRONA_HOME", folder.c_str(), 1);

        PictureSurface slot;
        // One plain grey picture serves all the slots, encoded once and then copied 299 times.
        slot.Create(480, 360, 0xC8C8C8);
        const std::string first = (folder / "site" / "img" / "item_1.jpg").string();
        bool made = WritePictureFile(first, slot, 30);
        for (int i = 2; i <= kSlots; ++i) {
            fs::copy_file(first, folder / "site" / "img" / ("item_" + std::to_string(i) + ".jpg"));
        }
        // The page lies beside the img folder because its pictures are named by relative paths.
        page = (folder / "site" / "index.htm").string();
        FILE* out = std::fopen(page.c_str(), "wb");
        const std::string text = LargePage();
        // `made` gathers the result of each write, so the single check at the end covers them all.
        // The test of `out` comes before fwrite, which must not be given a null stream.
        made =
            made && out != nullptr && std::fwrite(text.data(), 1, text.size(), out) == text.size();
        if (out != nullptr) std::fclose(out);
        deepPage = (folder / "site" / "deep.htm").string();
        out = std::fopen(deepPage.c_str(), "wb");
        std::string deep;
        // The tags are opened and never closed, so each one lies inside the one before. With the
        // picture at the bottom, the page has 500,026 bytes and exactly one slot.
        for (int i = 0; i < 100'000; ++i) deep += "<div>";
        deep += "<img src=\"img/item_1.jpg\">";
        made =
            made && out != nullptr && std::fwrite(deep.data(), 1, deep.size(), out) == deep.size();
        if (out != nullptr) std::fclose(out);
        photograph = (folder / "capture.jpg").string();
        // Comes after the pages because && then skips drawing and encoding 24 million pixels when
        // an earlier file has failed.
        made = made &&
               WritePictureFile(photograph, SyntheticPhotograph(kPhotoWidth, kPhotoHeight), 90);
        if (!made) {
            std::fprintf(stderr, "cannot make the benchmark files in %s\n", folder.c_str());
            std::exit(1);
        }

        workspace = std::make_unique<Workspace>(Ports{});
        workspace->folders.TempFolder = folder.string();
        workspace->InitPictureSurfaces();
        workspace->PrepareBrowser();
        workspace->browser.UpdateBrowser = -1;
    }
    ~Fixture() {
        // The workspace is closed before the folder its pages and pictures lie in is deleted.
        workspace.reset();
        fs::remove_all(folder);
    }
};

// Set by main before the benchmarks run; they are plain functions and can be handed nothing but
// their state.
Fixture* fixture = nullptr;

void Load(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture->workspace->LoadPage(fixture->page, false));
    // A load that missed pictures would do less work and look fast, so its time is rejected unless
    // all 300 slots were found.
    if (fixture->workspace->openPage.SlotCount != kSlots) state.SkipWithError("wrong slot count");
}

// What any load must do: read the page and write as many bytes as the working page.
void CopyPage(benchmark::State& state, const std::string& page) {
    const std::string copy = (fixture->folder / "copy.htm").string();
    for (auto _ : state) {
        const FileHandle input = OpenFile(page, "rb");
        FileBytes bytes;
        AtomicFile out(copy);
        // Each step runs only if the one before it succeeded, so the file is not read without a
        // handle, nor committed after a short write.
        const bool copied =
            input && ReadWholeFile(input.get(), SIZE_MAX, bytes) && out.Open() &&
            std::fwrite(bytes.data.get(), 1, bytes.size, out.Stream()) == bytes.size &&
            out.Commit(AtomicFile::Durability::kUnsynced);
        benchmark::DoNotOptimize(copied);
    }
}

void Floor(benchmark::State& state) {
    CopyPage(state, fixture->page);
}

void DeepLoad(benchmark::State& state) {
    for (auto _ : state)
        benchmark::DoNotOptimize(fixture->workspace->LoadPage(fixture->deepPage, false));
    // The picture under the 100,000 tags is the only slot; finding it shows that the load reached
    // the innermost level.
    if (fixture->workspace->openPage.SlotCount != 1) state.SkipWithError("wrong slot count");
}

void DeepFloor(benchmark::State& state) {
    CopyPage(state, fixture->deepPage);
}

void Cap(benchmark::State& state) {
    // The page is put together before the loop, so the time covers MakeParserText and the
    // attribute list it is given, not the making of the input.
    const std::string text = LargePage();
    for (auto _ : state) benchmark::DoNotOptimize(MakeParserText(text, AttributesTheScanReads()));
}

void ParseParserText(benchmark::State& state) {
    const std::string page = LargePage();
    for (auto _ : state) {
        // Has to live until gumbo_destroy_output: gumbo's tree points into the text it parsed and
        // does not copy it.
        const std::string text = MakeParserText(page, AttributesTheScanReads()).text;
        GumboOutput* output =
            gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
        benchmark::DoNotOptimize(output);
        // Freeing the tree counts in the time, and without it each pass would leave another whole
        // tree in memory.
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
}

// Gives gumbo the page as it stands. Set beside ParseParserText, which parses the result of
// MakeParserText, it shows what that step gains or costs.
void Parse(benchmark::State& state) {
    const std::string text = LargePage();
    for (auto _ : state) {
        GumboOutput* output =
            gumbo_parse_with_options(&kGumboDefaultOptions, text.data(), text.size());
        benchmark::DoNotOptimize(output);
        gumbo_destroy_output(&kGumboDefaultOptions, output);
    }
}

void Sizes(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    if (ws.openPage.SlotCount == 0) ws.LoadPage(fixture->page, false);
    for (auto _ : state) {
        for (int slot = 0; slot < ws.openPage.SlotCount; ++slot) {
            int width = 0;
            int height = 0;
            benchmark::DoNotOptimize(
                ReadJpegFileSize(ws.openPage.SlotPaths[static_cast<size_t>(slot)], width, height));
        }
    }
}

void Import(benchmark::State& state) {
    Workspace& ws = *fixture->workspace;
    // Loads a page when none is open yet, as when the command line selects this benchmark alone.
    // The import needs only a slot 0.
    if (ws.openPage.SlotCount == 0) ws.LoadPage(fixture->page, false);
    for (auto _ : state) {
        // Set again in each pass, so that every import fills the same slot at the same size
        // whatever the one before left. Three assignments do not show in the time of an import.
        ws.openPage.CurrentSlot = 0;
        ws.slotPicture.SlotWidth = 480;
        ws.slotPicture.SlotHeight = 360;
        benchmark::DoNotOptimize(ws.ImportSlotPicture(fixture->photograph, false));
    }
}

void FullRead(benchmark::State& state) {
    for (auto _ : state) {
        // Made anew in each pass, so the time includes the memory for the full 6000x4000 picture.
        PictureSurface picture;
        benchmark::DoNotOptimize(ReadPictureFile(fixture->photograph, picture));
    }
}

void TurboEighth(benchmark::State& state) {
    // 6000 / 8 = 750 and 4000 / 8 = 500 divide evenly. 500 rows still cover the slot's 360, so
    // this is the cheapest decode that could fill it. The rows are allocated once, outside the
    // time.
    std::vector<uint8_t> output(RowStride(kPhotoWidth / 8) * (kPhotoHeight / 8));
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            DecodeWithTurbo(fixture->photograph, kPhotoWidth / 8, kPhotoHeight / 8, output));
    }
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    // Made only after the arguments have been accepted, as it writes hundreds of files and encodes
    // a large photograph.
    Fixture made;
    fixture = &made;
    // The import has two limits: 0.9 of a full read, and 1.2 times the bare decode at 1/8. If that
    // decode takes 40 ms, the import may take 48 ms for decoding, scaling and storing. The ratios
    // with goal 0 are for information.
    RunAndSummarise({{kLoad, Load},
                     {kFloor, Floor},
                     {kParse, Parse},
                     {kCap, Cap},
                     {kParseParserText, ParseParserText},
                     {kDeepLoad, DeepLoad},
                     {kDeepFloor, DeepFloor},
                     {kSizes, Sizes},
                     {kImport, Import},
                     {kFullRead, FullRead},
                     {kTurboEighth, TurboEighth}},
                    {{kParseParserText, kFloor, "tokenizer as loads use it / floor", 3.0},
                     {kParse, kFloor, "gumbo on the whole text / floor", 0},
                     {kLoad, kFloor, "load / read + write floor", 0},
                     {kCap, kFloor, "parser text / read + write floor", 0},
                     {kDeepLoad, kDeepFloor, "deep page load / its read + write floor", 0},
                     {kImport, kFullRead, "import / full read", 0.9},
                     {kImport, kTurboEighth, "import / turbo decode at 1/8", 1.2}});
    return 0;
}
