// A simulated camera that libgphoto2 loads as one of its camera libraries (through CAMLIBS).
// It sits on a disk: port; the port's folder is the camera's "cable": a file there named
// vextrona-sim-camera.txt holds words that set how the camera behaves, and a file named
// vextrona-sim-shutter is a press of the camera's own shutter button (the camera removes
// it). The camera keeps the names on its card in vextrona-sim-card.txt there, one a line, for
// whoever wants to see what is left on it. Photographs are the JPEG files of the folder
// VEXTRONA_SIM_PHOTOS, in name order; a RAW file of a shot holds the .dng file of the same
// name there, when there is one.
//
// Its configuration offers ISO (radio), white balance (menu), aperture (a range), shutter
// speed (radio; the camera refuses every change of it, as a mode dial set to another mode
// does), image format and capture target (radio), a toggle and a text widget.
//
// Its preview is a moving test card: colour bars, a white bar that crosses the picture
// and the frame's number in large digits, as 640 x 480 JPEG frames.
//
// Every capture asked of the camera, answered or not, adds a line to vextrona-sim-calls.txt
// there ("trigger" or "capture").
//
// Words: absent (no camera answers), busy (another program holds the device),
// capture-fails, raw-only, raw+jpeg (the RAW file announced first), jpeg+raw (the JPEG
// first), no-extension (the photograph's file is named JPG, with no extension at all),
// silent (the camera stops answering), unplugged, unplug-in-transfer (the next download
// breaks off half way, then the camera is gone), stall-transfer (each download stands still
// for 10 seconds, or until the word is taken away, while a file vextrona-sim-stalling
// is there).
#include <gphoto2/gphoto2-library.h>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>
#include <gphoto2/gphoto2-widget.h>

#include <cstdio>
// The JPEG library needs FILE declared first.
#include <jpeglib.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace fs = std::filesystem;

namespace {

constexpr const char* kModel = "Vextrona Simulated Camera";
constexpr const char* kCardFolder = "/DCIM/100VEXTR";
constexpr const char* kControlFile = "vextrona-sim-camera.txt";
constexpr const char* kShutterFile = "vextrona-sim-shutter";
constexpr const char* kCardFile = "vextrona-sim-card.txt";
constexpr const char* kCallsFile = "vextrona-sim-calls.txt";
constexpr const char* kStallingFile = "vextrona-sim-stalling";
constexpr auto kStall = std::chrono::seconds(10);
// A RAW file only has to be something that is not a JPEG.
constexpr std::string_view kRawData = "VEXTRONA-SIMULATED-RAW\n";

struct Event {
    CameraEventType type;
    std::string name;
};

}  // namespace

struct _CameraPrivateLibrary {
    fs::path cable;
    std::map<std::string, std::string> settings = {
        {"iso", "Auto"},           {"whitebalance", "Auto"},     {"aperture", "5.6"},
        {"shutterspeed", "1/125"}, {"imageformat", "JPEG Fine"}, {"capturetarget", "Memory card"},
        {"reviewtime", "1"}};
    int shots = 0;
    int previewFrames = 0;
    // Set by a download that breaks off, and not cleared again for this object; a new camera_init
    // starts with a fresh one.
    bool gone = false;
    // File name to file bytes. The map's order makes the listings come out sorted by name.
    std::map<std::string, std::string> card;
    // Announcements not yet collected, oldest first; WaitForEvent hands out one per call.
    std::deque<Event> events;
};

namespace {

using Sim = CameraPrivateLibrary;

// Read again at each call rather than kept, so a word written while the camera is open takes
// effect at the next call or poll. Words are split at white space, and a missing file gives an
// empty set, which is a camera that works normally.
std::set<std::string> Words(const Sim& sim) {
    std::ifstream control(sim.cable / kControlFile);
    std::set<std::string> words;
    for (std::string word; control >> word;) words.insert(word);
    return words;
}

bool Has(const std::set<std::string>& words, const char* word) {
    return words.count(word) != 0;
}

// The result every call gets from a camera that is not (or no longer) there to answer.
int Unavailable(Sim& sim, const std::set<std::string>& words) {
    // Being gone ranks above being silent: with both words present the caller gets the error at
    // once and not the timeout.
    if (sim.gone || Has(words, "unplugged")) return GP_ERROR_IO_USB_FIND;
    if (Has(words, "silent")) return GP_ERROR_TIMEOUT;
    return GP_OK;
}

std::string ReadAll(const fs::path& path) {
    std::error_code error;
    const auto size = fs::file_size(path, error);
    std::string bytes;
    if (error) return bytes;
    bytes.resize(static_cast<size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Cut to what was really read, so a file that shrank or could not be opened leaves no zero
    // bytes at the end.
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

// Sorted by path, with the extension compared in lower case, so .JPG and .jpeg both count. An
// unset variable or a folder that cannot be opened gives an empty list, which makes a capture fail
// in TakeShot's callers.
std::vector<fs::path> Photographs() {
    std::vector<fs::path> photos;
    const char* folder = std::getenv("VEXTRONA_SIM_PHOTOS");
    std::error_code error;
    if (folder == nullptr) return photos;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        std::string extension = entry.path().extension().string();
        std::transform(extension.begin(), extension.end(), extension.begin(), ::tolower);
        if (extension == ".jpg" || extension == ".jpeg") photos.push_back(entry.path());
    }
    std::sort(photos.begin(), photos.end());
    return photos;
}

// Rewrites the whole list, so it must run after each change to the card for the file in the cable
// folder to match.
void ListCard(const Sim& sim) {
    std::ofstream listing(sim.cable / kCardFile, std::ios::trunc);
    for (const auto& entry : sim.card) listing << entry.first << '\n';
}

// Stores the file, then refreshes the listing and tells libgphoto2's own file system about the new
// name. A name already on the card has its bytes replaced, as happens to JPG at each further shot
// with no-extension.
void AddToCard(Camera* camera, Sim& sim, const std::string& name, std::string data) {
    sim.card[name] = std::move(data);
    ListCard(sim);
    gp_filesystem_append(camera->fs, kCardFolder, name.c_str(), nullptr);
}

// Takes one photograph onto the card; returns the names written, the RAW file first as
// cameras announce it. Empty when there is no photograph to take.
std::vector<std::string> TakeShot(Camera* camera, Sim& sim, const std::set<std::string>& words) {
    const std::vector<fs::path> photos = Photographs();
    if (photos.empty()) return {};
    const fs::path& photo = photos[static_cast<size_t>(sim.shots) % photos.size()];
    ++sim.shots;
    char stem[16];
    std::snprintf(stem, sizeof stem, "VEX_%04d", sim.shots);
    std::vector<std::string> names;
    if (Has(words, "raw-only") || Has(words, "raw+jpeg") || Has(words, "jpeg+raw")) {
        names.push_back(std::string(stem) + ".CR2");
        // A RAW file beside the photograph (photo1.dng for photo1.jpg) is what the camera's
        // RAW file holds; without one it holds bytes no reader knows.
        fs::path raw = photo;
        raw.replace_extension(".dng");
        AddToCard(camera, sim, names.back(),
                  fs::is_regular_file(raw) ? ReadAll(raw) : std::string(kRawData));
    }
    if (!Has(words, "raw-only")) {
        const std::string name = Has(words, "no-extension") ? "JPG" : std::string(stem) + ".JPG";
        const auto at = Has(words, "jpeg+raw") ? names.begin() : names.end();
        names.insert(at, name);
        AddToCard(camera, sim, name, ReadAll(photo));
    }
    return names;
}

// Queues one event per file and a single completion after them, so a raw+jpeg shot takes three
// WaitForEvent calls to collect. Without names nothing is queued, not even the completion.
void Announce(Sim& sim, const std::vector<std::string>& names) {
    for (const std::string& name : names) sim.events.push_back({GP_EVENT_FILE_ADDED, name});
    if (!names.empty()) sim.events.push_back({GP_EVENT_CAPTURE_COMPLETE, {}});
}

// Removing the file is itself the test: remove returns true when there was a file to delete, so
// one press gives one shot however often this is polled.
bool ShutterPressed(const Sim& sim) {
    std::error_code error;
    return fs::remove(sim.cable / kShutterFile, error);
}

void LogCall(const Sim& sim, const char* call) {
    std::ofstream(sim.cable / kCallsFile, std::ios::app) << call << '\n';
}

// A transfer that stands still, as over a bad cable, until its time is up or the word goes.
void Stall(const Sim& sim) {
    const fs::path marker = sim.cable / kStallingFile;
    std::ofstream{marker};
    const auto end = std::chrono::steady_clock::now() + kStall;
    while (std::chrono::steady_clock::now() < end && Has(Words(sim), "stall-transfer")) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::error_code error;
    fs::remove(marker, error);
}

// Takes the shot at once but returns no file name; the names wait in the event queue for
// WaitForEvent. Capture, in contrast, returns a path and queues no events.
int TriggerCapture(Camera* camera, GPContext*) {
    Sim& sim = *camera->pl;
    LogCall(sim, "trigger");
    const std::set<std::string> words = Words(sim);
    if (const int result = Unavailable(sim, words); result != GP_OK) return result;
    if (Has(words, "capture-fails")) return GP_ERROR;
    const std::vector<std::string> names = TakeShot(camera, sim, words);
    if (names.empty()) return GP_ERROR;
    Announce(sim, names);
    return GP_OK;
}

int Capture(Camera* camera, CameraCaptureType type, CameraFilePath* path, GPContext*) {
    Sim& sim = *camera->pl;
    LogCall(sim, "capture");
    const std::set<std::string> words = Words(sim);
    if (const int result = Unavailable(sim, words); result != GP_OK) return result;
    if (type != GP_CAPTURE_IMAGE) return GP_ERROR_NOT_SUPPORTED;
    if (Has(words, "capture-fails")) return GP_ERROR;
    const std::vector<std::string> names = TakeShot(camera, sim, words);
    if (names.empty()) return GP_ERROR;
    std::snprintf(path->folder, sizeof path->folder, "%s", kCardFolder);
    // One path is all the call can return, so it is the last name of the shot: the JPEG for a
    // plain or raw+jpeg shot, the CR2 for raw-only or jpeg+raw.
    std::snprintf(path->name, sizeof path->name, "%s", names.back().c_str());
    return GP_OK;
}

// Polls the control file, the event queue and the shutter file until an event turns up or the
// timeout has passed. It delivers one event per call, and running out of time is a GP_OK result
// with the type GP_EVENT_TIMEOUT.
int WaitForEvent(Camera* camera, int timeout, CameraEventType* type, void** data, GPContext*) {
    Sim& sim = *camera->pl;
    *type = GP_EVENT_TIMEOUT;
    *data = nullptr;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout);
    for (;;) {
        const std::set<std::string> words = Words(sim);
        if (const int result = Unavailable(sim, words); result != GP_OK) {
            // A camera that stops answering lets the caller wait its whole timeout.
            if (result == GP_ERROR_TIMEOUT) std::this_thread::sleep_until(deadline);
            return result;
        }
        // The shutter file is looked at when the queue is empty, so a press made earlier stays in
        // its file until the previous shot's events are collected, and the events of two shots do
        // not mix.
        if (sim.events.empty() && ShutterPressed(sim)) Announce(sim, TakeShot(camera, sim, words));
        if (!sim.events.empty()) break;
        // Tested after the queue and the shutter, so a timeout of 0 still looks once before giving
        // up.
        if (std::chrono::steady_clock::now() >= deadline) return GP_OK;
        // Sleeps 5 ms between looks, or less for a shorter timeout: a timeout of 2 sleeps 2 ms.
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeout, 5)));
    }
    // Copied, because pop_front destroys the element while its type and name are still needed.
    const Event event = sim.events.front();
    sim.events.pop_front();
    *type = event.type;
    if (event.type == GP_EVENT_FILE_ADDED) {
        // The caller owns the event data and releases it with free, so it has to come from calloc
        // and not from new.
        auto* path = static_cast<CameraFilePath*>(std::calloc(1, sizeof(CameraFilePath)));
        if (path == nullptr) return GP_ERROR_NO_MEMORY;
        std::snprintf(path->folder, sizeof path->folder, "%s", kCardFolder);
        std::snprintf(path->name, sizeof path->name, "%s", event.name.c_str());
        *data = path;
    }
    return GP_OK;
}

// Goes by the name and not by the bytes: VEX_0001.JPG is reported as JPEG, and a name without that
// ending, JPG alone included, as RAW.
const char* MimeType(const std::string& name) {
    return name.ends_with(".JPG") ? GP_MIME_JPEG : GP_MIME_RAW;
}

int GetFile(CameraFilesystem*, const char* folder, const char* name, CameraFileType type,
            CameraFile* file, void* data, GPContext*) {
    Camera* camera = static_cast<Camera*>(data);
    Sim& sim = *camera->pl;
    const std::set<std::string> words = Words(sim);
    if (const int result = Unavailable(sim, words); result != GP_OK) return result;
    const auto found = sim.card.find(name);
    if (std::strcmp(folder, kCardFolder) != 0 || found == sim.card.end()) {
        return GP_ERROR_FILE_NOT_FOUND;
    }
    if (type != GP_FILE_TYPE_NORMAL) return GP_ERROR_NOT_SUPPORTED;
    std::string_view bytes = found->second;
    if (Has(words, "stall-transfer")) Stall(sim);
    if (Has(words, "unplug-in-transfer")) {
        gp_file_append(file, bytes.data(), static_cast<unsigned long>(bytes.size() / 2));
        sim.gone = true;
        return GP_ERROR_IO_USB_FIND;
    }
    gp_file_set_mime_type(file, MimeType(name));
    return gp_file_append(file, bytes.data(), static_cast<unsigned long>(bytes.size()));
}

int GetInfo(CameraFilesystem*, const char* folder, const char* name, CameraFileInfo* info,
            void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    const auto found = sim.card.find(name);
    if (std::strcmp(folder, kCardFolder) != 0 || found == sim.card.end()) {
        return GP_ERROR_FILE_NOT_FOUND;
    }
    std::memset(info, 0, sizeof *info);
    // Tells the caller which members are filled in; the preview and audio parts stay zeroed, with
    // no fields marked.
    info->file.fields = static_cast<CameraFileInfoFields>(GP_FILE_INFO_SIZE | GP_FILE_INFO_TYPE);
    info->file.size = found->second.size();
    std::snprintf(info->file.type, sizeof info->file.type, "%s", MimeType(name));
    return GP_OK;
}

int DeleteFile(CameraFilesystem*, const char* folder, const char* name, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    // The folder is compared first, so a wrong folder ends the test before erase can remove a file
    // of the same name.
    if (std::strcmp(folder, kCardFolder) != 0 || sim.card.erase(name) == 0) {
        return GP_ERROR_FILE_NOT_FOUND;
    }
    ListCard(sim);
    return GP_OK;
}

int ListFiles(CameraFilesystem*, const char* folder, CameraList* list, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    // Other folders count as empty and not as an error, so a walk down from the root gets through
    // them.
    if (std::strcmp(folder, kCardFolder) != 0) return GP_OK;
    for (const auto& entry : sim.card) gp_list_append(list, entry.first.c_str(), nullptr);
    return GP_OK;
}

// Answers one level at a time, / then /DCIM, and together the two names must spell kCardFolder, or
// the files could not be reached by walking the folders.
int ListFolders(CameraFilesystem*, const char* folder, CameraList* list, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    if (std::strcmp(folder, "/") == 0) gp_list_append(list, "DCIM", nullptr);
    if (std::strcmp(folder, "/DCIM") == 0) gp_list_append(list, "100VEXTR", nullptr);
    return GP_OK;
}

constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 480;

// The segments of the digits 0 to 9 (a b c d e f g, as on a seven-segment display).
constexpr std::array<unsigned, 10> kSegments = {0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                0x6D, 0x7D, 0x07, 0x7F, 0x6F};

void FillRect(std::vector<unsigned char>& rgb, int left, int top, int width, int height,
              unsigned char value) {
    for (int y = std::max(top, 0); y < std::min(top + height, kPreviewHeight); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, kPreviewWidth); ++x) {
            unsigned char* pixel = &rgb[(static_cast<size_t>(y) * kPreviewWidth + x) * 3];
            pixel[0] = pixel[1] = pixel[2] = value;
        }
    }
}

// One digit of 40 x 70 at `left`, `top`.
void DrawDigit(std::vector<unsigned char>& rgb, int left, int top, int digit) {
    const unsigned segments = kSegments[static_cast<size_t>(digit)];
    const int w = 40;
    const int h = 35;
    const int t = 8;
    const struct {
        int x, y, width, height;
    } places[] = {{0, 0, w, t}, {w - t, 0, t, h}, {w - t, h, t, h},    {0, 2 * h - t, w, t},
                  {0, h, t, h}, {0, 0, t, h},     {0, h - t / 2, w, t}};
    for (int s = 0; s < 7; ++s) {
        if ((segments >> s) & 1U) {
            FillRect(rgb, left + places[s].x, top + places[s].y, places[s].width, places[s].height,
                     0);
        }
    }
}

std::vector<unsigned char> TestCard(int frame) {
    std::vector<unsigned char> rgb(static_cast<size_t>(kPreviewWidth) * kPreviewHeight * 3);
    constexpr unsigned char kBars[7][3] = {{192, 192, 192}, {192, 192, 0}, {0, 192, 192},
                                           {0, 192, 0},     {192, 0, 192}, {192, 0, 0},
                                           {0, 0, 192}};
    for (int y = 0; y < kPreviewHeight; ++y) {
        for (int x = 0; x < kPreviewWidth; ++x) {
            const unsigned char* bar = kBars[x * 7 / kPreviewWidth];
            std::copy(bar, bar + 3, &rgb[(static_cast<size_t>(y) * kPreviewWidth + x) * 3]);
        }
    }
    FillRect(rgb, (frame * 8) % kPreviewWidth, 0, 24, kPreviewHeight, 255);
    FillRect(rgb, 16, 16, 6 * 48 + 16, 86, 255);
    for (int i = 0, value = frame; i < 6; ++i, value /= 10)
        DrawDigit(rgb, 24 + (5 - i) * 48, 24, value % 10);
    return rgb;
}

int CapturePreview(Camera* camera, CameraFile* file, GPContext*) {
    Sim& sim = *camera->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    const std::vector<unsigned char> rgb = TestCard(++sim.previewFrames);
    jpeg_compress_struct compress{};
    jpeg_error_mgr errors{};
    compress.err = jpeg_std_error(&errors);
    jpeg_create_compress(&compress);
    unsigned char* data = nullptr;
    unsigned long size = 0;
    jpeg_mem_dest(&compress, &data, &size);
    compress.image_width = kPreviewWidth;
    compress.image_height = kPreviewHeight;
    compress.input_components = 3;
    compress.in_color_space = JCS_RGB;
    jpeg_set_defaults(&compress);
    jpeg_set_quality(&compress, 80, TRUE);
    jpeg_start_compress(&compress, TRUE);
    while (compress.next_scanline < compress.image_height) {
        JSAMPROW row = const_cast<unsigned char*>(
            &rgb[static_cast<size_t>(compress.next_scanline) * kPreviewWidth * 3]);
        jpeg_write_scanlines(&compress, &row, 1);
    }
    jpeg_finish_compress(&compress);
    jpeg_destroy_compress(&compress);
    gp_file_set_mime_type(file, GP_MIME_JPEG);
    const int appended = gp_file_append(file, reinterpret_cast<const char*>(data), size);
    std::free(data);
    return appended;
}

struct SimWidget {
    const char* name;
    const char* label;
    CameraWidgetType type;
    std::vector<const char*> choices;
    bool refused = false;
};

const std::vector<SimWidget>& SimWidgets() {
    static const std::vector<SimWidget> widgets = {
        {"iso", "ISO Speed", GP_WIDGET_RADIO, {"Auto", "100", "200", "400", "800"}},
        {"whitebalance", "WhiteBalance", GP_WIDGET_MENU, {"Auto", "Daylight", "Tungsten"}},
        {"aperture", "Aperture", GP_WIDGET_RANGE, {}},
        {"shutterspeed", "Shutter Speed", GP_WIDGET_RADIO, {"1/60", "1/125", "1/250"}, true},
        {"imageformat",
         "Image Format",
         GP_WIDGET_RADIO,
         {"JPEG Fine", "JPEG Normal", "RAW + JPEG"}},
        {"capturetarget", "Capture Target", GP_WIDGET_RADIO, {"Internal RAM", "Memory card"}},
        {"reviewtime", "Quick Review", GP_WIDGET_TOGGLE, {}},
    };
    return widgets;
}

int GetConfig(Camera* camera, CameraWidget** window, GPContext*) {
    Sim& sim = *camera->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    gp_widget_new(GP_WIDGET_WINDOW, "Camera and Driver Configuration", window);
    gp_widget_set_name(*window, "main");
    CameraWidget* section = nullptr;
    gp_widget_new(GP_WIDGET_SECTION, "Image Settings", &section);
    gp_widget_set_name(section, "imgsettings");
    gp_widget_append(*window, section);
    for (const SimWidget& made : SimWidgets()) {
        CameraWidget* widget = nullptr;
        gp_widget_new(made.type, made.label, &widget);
        gp_widget_set_name(widget, made.name);
        const std::string& value = sim.settings[made.name];
        for (const char* choice : made.choices) gp_widget_add_choice(widget, choice);
        if (made.type == GP_WIDGET_RANGE) {
            gp_widget_set_range(widget, 1.4f, 22.0f, 0.1f);
            const float number = std::stof(value);
            gp_widget_set_value(widget, &number);
        } else if (made.type == GP_WIDGET_TOGGLE) {
            const int on = value == "1" ? 1 : 0;
            gp_widget_set_value(widget, &on);
        } else {
            gp_widget_set_value(widget, value.c_str());
        }
        gp_widget_append(section, widget);
    }
    CameraWidget* battery = nullptr;
    gp_widget_new(GP_WIDGET_TEXT, "Battery Level", &battery);
    gp_widget_set_name(battery, "batterylevel");
    gp_widget_set_value(battery, "100%");
    gp_widget_append(section, battery);
    return GP_OK;
}

int SetConfig(Camera* camera, CameraWidget* window, GPContext*) {
    Sim& sim = *camera->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    for (const SimWidget& made : SimWidgets()) {
        CameraWidget* widget = nullptr;
        if (gp_widget_get_child_by_name(window, made.name, &widget) != GP_OK ||
            !gp_widget_changed(widget)) {
            continue;
        }
        if (made.refused) return GP_ERROR_NOT_SUPPORTED;
        if (made.type == GP_WIDGET_RANGE) {
            float number = 0;
            gp_widget_get_value(widget, &number);
            char text[32];
            std::snprintf(text, sizeof text, "%g", static_cast<double>(number));
            sim.settings[made.name] = text;
        } else if (made.type == GP_WIDGET_TOGGLE) {
            int on = 0;
            gp_widget_get_value(widget, &on);
            sim.settings[made.name] = on != 0 ? "1" : "0";
        } else {
            const char* value = nullptr;
            gp_widget_get_value(widget, &value);
            const bool offered =
                std::any_of(made.choices.begin(), made.choices.end(),
                            [&](const char* c) { return std::strcmp(c, value) == 0; });
            if (!offered) return GP_ERROR_BAD_PARAMETERS;
            sim.settings[made.name] = value;
        }
    }
    return GP_OK;
}

// Does not ask whether the camera is available, so it still answers after an unplugging.
int Summary(Camera* camera, CameraText* text, GPContext*) {
    std::snprintf(text->text, sizeof text->text, "%s on %s, %d photographs taken\n", kModel,
                  camera->pl->cable.c_str(), camera->pl->shots);
    return GP_OK;
}

// Frees what camera_init released into camera->pl.
int Exit(Camera* camera, GPContext*) {
    delete camera->pl;
    camera->pl = nullptr;
    return GP_OK;
}

// Built by a lambda so that members are set by name; the operations not named here stay null.
CameraFilesystemFuncs filesystemFuncs = [] {
    CameraFilesystemFuncs funcs{};
    funcs.file_list_func = ListFiles;
    funcs.folder_list_func = ListFolders;
    funcs.get_info_func = GetInfo;
    funcs.get_file_func = GetFile;
    funcs.del_file_func = DeleteFile;
    return funcs;
}();

}  // namespace

extern "C" {

int camera_id(CameraText* id) {
    std::snprintf(id->text, sizeof id->text, "vextrona-sim");
    return GP_OK;
}

int camera_abilities(CameraAbilitiesList* list) {
    CameraAbilities abilities{};
    std::snprintf(abilities.model, sizeof abilities.model, "%s", kModel);
    abilities.status = GP_DRIVER_STATUS_TESTING;
    abilities.port = GP_PORT_DISK;
    abilities.operations = static_cast<CameraOperation>(
        GP_OPERATION_CAPTURE_IMAGE | GP_OPERATION_TRIGGER_CAPTURE | GP_OPERATION_CAPTURE_PREVIEW);
    abilities.file_operations = GP_FILE_OPERATION_DELETE;
    abilities.folder_operations = GP_FOLDER_OPERATION_NONE;
    abilities.device_type = GP_DEVICE_STILL_CAMERA;
    return gp_abilities_list_append(list, abilities);
}

int camera_init(Camera* camera, GPContext*) {
    GPPortInfo info = nullptr;
    char* path = nullptr;
    if (gp_port_get_info(camera->port, &info) != GP_OK ||
        gp_port_info_get_path(info, &path) != GP_OK || std::strncmp(path, "disk:", 5) != 0) {
        return GP_ERROR_UNKNOWN_PORT;
    }
    auto sim = std::make_unique<Sim>();
    sim->cable = path + 5;
    const std::set<std::string> words = Words(*sim);
    if (Has(words, "absent")) return GP_ERROR_MODEL_NOT_FOUND;
    if (Has(words, "busy")) return GP_ERROR_IO_USB_CLAIM;
    if (const int result = Unavailable(*sim, words); result != GP_OK) return result;
    ListCard(*sim);
    camera->pl = sim.release();
    camera->functions->exit = Exit;
    camera->functions->summary = Summary;
    camera->functions->get_config = GetConfig;
    camera->functions->capture_preview = CapturePreview;
    camera->functions->set_config = SetConfig;
    camera->functions->capture = Capture;
    camera->functions->trigger_capture = TriggerCapture;
    camera->functions->wait_for_event = WaitForEvent;
    return gp_filesystem_set_funcs(camera->fs, &filesystemFuncs, camera);
}

}  // extern "C"
