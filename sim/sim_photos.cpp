/*
 * Serves JPEG files from a folder in an endless cycle. Next() asks SimPhotoPath for the file of
 * its turn and ReadSimPhoto for the bytes; the turn count is the only state kept between calls.
 */
#include "sim_photos.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

std::string SimPhotoPath(int turn) {
    const char* folder = std::getenv("VEXTRONA_SIM_PHOTOS");
    if (folder == nullptr || *folder == '\0') return {};
    std::vector<std::string> photos;
    // With an error code, a folder that cannot be opened gives an empty listing instead of an
    // exception.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file(error) && (extension == ".jpg" || extension == ".JPG")) {
            photos.push_back(entry.path().string());
        }
    }
    if (photos.empty()) return {};
    std::sort(photos.begin(), photos.end());
    // With three photographs, turn 4 gives index 1, the second name.
    return photos[static_cast<size_t>(turn) % photos.size()];
}

bool ReadSimPhoto(const std::string& path, std::vector<uint8_t>& bytes) {
    // Opened at its end, so that tellg gives the size.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) return false;
    const std::streamoff size = in.tellg();
    if (size < 0) return false;
    bytes.resize(static_cast<size_t>(size));
    in.seekg(0);
    return static_cast<bool>(in.read(reinterpret_cast<char*>(bytes.data()), size));
}

std::string SimPhotos::Next() {
    std::vector<uint8_t> bytes;
    const std::string path = SimPhotoPath(turn_);
    if (path.empty() || !ReadSimPhoto(path, bytes)) return {};
    // Counted only after a successful read, so a failed turn is tried again.
    ++turn_;
    return {bytes.begin(), bytes.end()};
}
