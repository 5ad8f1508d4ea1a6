/*
 * Hands out the bytes of one photograph per call. The folder is listed and sorted afresh each
 * time, so the state kept between calls is just a position in that sorted list.
 */
#include "sim_photos.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

std::vector<std::string> PhotoFiles() {
    std::vector<std::string> files;
    const char* folder = std::getenv("VEXTRONA_SIM_PHOTOS");
    if (folder == nullptr) return files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file(error) && (extension == ".jpg" || extension == ".JPG")) {
            files.push_back(entry.path().string());
        }
    }
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

std::string SimPhotos::Next() {
    const std::vector<std::string> files = PhotoFiles();
    if (files.empty()) return {};
    const std::string& path = files[next_ % files.size()];
    // After a call the position lies between 1 and the file count: with three files it goes 0, 1,
    // 2, 3, and 3 wraps to the first file.
    next_ = next_ % files.size() + 1;
    std::ifstream file(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}
