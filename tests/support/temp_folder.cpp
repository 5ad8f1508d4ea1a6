/*
 * Gives a test a folder of its own that is deleted along with its object, and can name such a
 * folder as the program's home through an environment variable.
 */
#include "support/temp_folder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace fs = std::filesystem;

TempFolder::TempFolder() {
    std::string pattern = (fs::temp_directory_path() / "vextrona-test-XXXXXX").generic_string();
    // mkdtemp writes the final name over the X's, so it needs a writable buffer that ends in a
    // zero.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    path_ = mkdtemp(name.data());
}

TempFolder::~TempFolder() {
    // Owner rights are added first, since a folder without them could not be emptied. The error
    // code overloads report failures without throwing out of the destructor.
    std::error_code error;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, error);
    fs::remove_all(path_, error);
}

std::string TempFolder::File(std::string_view name) const {
    return path_ + "/" + std::string(name);
}

std::string TempFolder::Write(std::string_view name, std::string_view content) const {
    const std::string path = File(name);
    // Lets a name such as "a/b.txt" create its folder too.
    fs::create_directories(fs::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return path;
}

std::string TempFolder::Read(std::string_view name) const {
    std::ifstream in(File(name), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

ProgramHome::ProgramHome(bool withCaptureFolder) {
    if (withCaptureFolder) fs::create_directory(File("capture"));
    setenv("VEXTRONA_HOME", Path().c_str(), 1);
}

ProgramHome::~ProgramHome() {
    // An earlier value is not restored, so two homes must not overlap in time.
    unsetenv("VEXTRONA_HOME");
}
