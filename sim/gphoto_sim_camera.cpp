// A simulated camera that libgphoto2 loads as one of its camera libraries (through CAMLIBS).
// It sits on a disk: port; the port's folder is the camera's "cable": a file there named
// vextrona-sim-camera.txt holds words that set how the camera behaves, and a file named
// vextrona-sim-shutter is a press of the camera's own shutter button (the camera removes
// it). The camera keeps the names on its card in vextrona-sim-card.txt there, one a line, for
// whoever wants to see what is left on it. Photographs are the JPEG files of the folder
// VEXTRONA_SIM_PHOTOS, in name order; a RAW file of a shot holds the .dng file of the same
// name there, when there is one.
//
// Every capture asked of the camera, answered or not, adds a line to vextrona-sim-calls.txt
// there ("trigger" or "capture").
//
// Words: absent (no camera answers), busy (another program holds the device),
// capture-fails, raw-only, raw+jpeg (the RAW file announced first), jpeg+raw (the JPEG
// first), no-extension (the photograph's file is named JPG, with no extension at all),
// silent (the camera stops answering), unplugged, unplug-in-transfer (the next download
// breaks off half way, then the camera is gone).
#include <gphoto2/gphoto2-library.h>
#include <gphoto2/gphoto2-port-result.h>
#include <gphoto2/gphoto2-result.h>

#include <algorithm>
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
// A RAW file only has to be something that is not a JPEG.
constexpr std::string_view kRawData = "VEXTRONA-SIMULATED-RAW\n";

struct Event {
    CameraEventType type;
    std::string name;
};

}  // namespace

struct _CameraPrivateLibrary {
    fs::path cable;
    int shots = 0;
    bool gone = false;
    std::map<std::string, std::string> card;
    std::deque<Event> events;
};

namespace {

using Sim = CameraPrivateLibrary;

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
    bytes.resize(static_cast<size_t>(in.gcount()));
    return bytes;
}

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

void ListCard(const Sim& sim) {
    std::ofstream listing(sim.cable / kCardFile, std::ios::trunc);
    for (const auto& entry : sim.card) listing << entry.first << '\n';
}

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

void Announce(Sim& sim, const std::vector<std::string>& names) {
    for (const std::string& name : names) sim.events.push_back({GP_EVENT_FILE_ADDED, name});
    if (!names.empty()) sim.events.push_back({GP_EVENT_CAPTURE_COMPLETE, {}});
}

bool ShutterPressed(const Sim& sim) {
    std::error_code error;
    return fs::remove(sim.cable / kShutterFile, error);
}

void LogCall(const Sim& sim, const char* call) {
    std::ofstream(sim.cable / kCallsFile, std::ios::app) << call << '\n';
}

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
    std::snprintf(path->name, sizeof path->name, "%s", names.back().c_str());
    return GP_OK;
}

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
        if (sim.events.empty() && ShutterPressed(sim)) Announce(sim, TakeShot(camera, sim, words));
        if (!sim.events.empty()) break;
        if (std::chrono::steady_clock::now() >= deadline) return GP_OK;
        std::this_thread::sleep_for(std::chrono::milliseconds(std::min(timeout, 5)));
    }
    const Event event = sim.events.front();
    sim.events.pop_front();
    *type = event.type;
    if (event.type == GP_EVENT_FILE_ADDED) {
        auto* path = static_cast<CameraFilePath*>(std::calloc(1, sizeof(CameraFilePath)));
        if (path == nullptr) return GP_ERROR_NO_MEMORY;
        std::snprintf(path->folder, sizeof path->folder, "%s", kCardFolder);
        std::snprintf(path->name, sizeof path->name, "%s", event.name.c_str());
        *data = path;
    }
    return GP_OK;
}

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
    info->file.fields = static_cast<CameraFileInfoFields>(GP_FILE_INFO_SIZE | GP_FILE_INFO_TYPE);
    info->file.size = found->second.size();
    std::snprintf(info->file.type, sizeof info->file.type, "%s", MimeType(name));
    return GP_OK;
}

int DeleteFile(CameraFilesystem*, const char* folder, const char* name, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    if (std::strcmp(folder, kCardFolder) != 0 || sim.card.erase(name) == 0) {
        return GP_ERROR_FILE_NOT_FOUND;
    }
    ListCard(sim);
    return GP_OK;
}

int ListFiles(CameraFilesystem*, const char* folder, CameraList* list, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    if (std::strcmp(folder, kCardFolder) != 0) return GP_OK;
    for (const auto& entry : sim.card) gp_list_append(list, entry.first.c_str(), nullptr);
    return GP_OK;
}

int ListFolders(CameraFilesystem*, const char* folder, CameraList* list, void* data, GPContext*) {
    Sim& sim = *static_cast<Camera*>(data)->pl;
    if (const int result = Unavailable(sim, Words(sim)); result != GP_OK) return result;
    if (std::strcmp(folder, "/") == 0) gp_list_append(list, "DCIM", nullptr);
    if (std::strcmp(folder, "/DCIM") == 0) gp_list_append(list, "100VEXTR", nullptr);
    return GP_OK;
}

int Summary(Camera* camera, CameraText* text, GPContext*) {
    std::snprintf(text->text, sizeof text->text, "%s on %s, %d photographs taken\n", kModel,
                  camera->pl->cable.c_str(), camera->pl->shots);
    return GP_OK;
}

int Exit(Camera* camera, GPContext*) {
    delete camera->pl;
    camera->pl = nullptr;
    return GP_OK;
}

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
    abilities.operations =
        static_cast<CameraOperation>(GP_OPERATION_CAPTURE_IMAGE | GP_OPERATION_TRIGGER_CAPTURE);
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
    camera->functions->capture = Capture;
    camera->functions->trigger_capture = TriggerCapture;
    camera->functions->wait_for_event = WaitForEvent;
    return gp_filesystem_set_funcs(camera->fs, &filesystemFuncs, camera);
}

}  // extern "C"
