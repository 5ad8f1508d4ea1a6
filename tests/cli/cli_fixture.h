#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include "picture/picture_file.h"
#include "picture/picture_surface.h"
#include "support/temp_folder.h"

extern "C" char** environ;

struct CliResult {
    int status = -1;
    std::string out;
    std::string err;
};

// One pixel's blue, green and red.
struct Bgr {
    int blue = -1;
    int green = -1;
    int red = -1;
};

// Runs vextrona-cli with the home and temporary folder of the test.
class CliTest : public ::testing::Test {
  protected:
    // The working page and the recent-page list stay in the test's own folders.
    CliTest() {
        setenv("TMPDIR", temp.Path().c_str(), 1);
        setenv("XDG_CONFIG_HOME", temp.Path().c_str(), 1);
    }
    ~CliTest() override {
        unsetenv("TMPDIR");
        unsetenv("XDG_CONFIG_HOME");
    }

    CliResult Run(std::vector<std::string> arguments) const { return Finish(Start(arguments)); }

    // Starts the tool without waiting for it; its output goes to out.txt and err.txt.
    pid_t Start(std::vector<std::string> arguments) const {
        arguments.insert(arguments.begin(), VEXTRONA_CLI_PATH);
        std::vector<char*> argv;
        for (std::string& argument : arguments) argv.push_back(argument.data());
        argv.push_back(nullptr);
        const std::string out = temp.File("out.txt");
        const std::string err = temp.File("err.txt");
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0600);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&actions);
        return pid;
    }

    CliResult Finish(pid_t pid) const {
        CliResult result;
        if (pid > 0) {
            int status = 0;
            waitpid(pid, &status, 0);
            result.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        }
        result.out = temp.Read("out.txt");
        result.err = temp.Read("err.txt");
        return result;
    }

    // Waits until the running tool has written `text` to standard error; false when it
    // has not after a generous bound.
    bool WaitForError(const std::string& text) const {
        for (int i = 0; i < 2000; ++i) {
            if (temp.Read("err.txt").find(text) != std::string::npos) return true;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        return false;
    }

    // A photograph of one colour (0xBBGGRR), or of two: `left` on the left half.
    std::string Photo(const std::string& name, int width, int height, uint32_t colour,
                      std::optional<uint32_t> left = std::nullopt) const {
        PictureSurface picture;
        picture.Create(width, height, colour);
        if (left) {
            for (int y = 0; y < height; ++y) {
                for (int x = 0; x < width / 2; ++x) {
                    uint8_t* p = picture.RowFromTop(y) + x * 3;
                    p[0] = static_cast<uint8_t>(*left >> 16);
                    p[1] = static_cast<uint8_t>(*left >> 8);
                    p[2] = static_cast<uint8_t>(*left);
                }
            }
        }
        const std::string path = photos.File(name);
        EXPECT_TRUE(WritePictureFile(path, picture, 95));
        return path;
    }

    static std::string Size(const std::string& path) {
        PictureSurface picture;
        int width = 0;
        int height = 0;
        PictureRect part;
        const PartChooser whole = [](int w, int h) { return WantedPart{{0, 0, w, h}, 1, 1}; };
        if (!ReadPicturePart(path, whole, picture, part, width, height)) return "unreadable";
        return std::to_string(width) + "x" + std::to_string(height);
    }

    // The pixel at (x, y) from the top-left of the picture file at `path`.
    static Bgr PixelOf(const std::string& path, int x, int y) {
        PictureSurface picture;
        if (!ReadPictureFile(path, picture) || x >= picture.width || y >= picture.height) {
            return {};
        }
        const uint8_t* p = picture.RowFromTop(y) + x * 3;
        return {p[0], p[1], p[2]};
    }

    // Whether the pixel is `colour` (0xBBGGRR) within what a JPEG changes.
    static bool Near(Bgr pixel, uint32_t colour) {
        const auto close = [](int value, uint32_t wanted) {
            return std::abs(value - static_cast<int>(wanted & 0xff)) <= 8;
        };
        return close(pixel.blue, colour >> 16) && close(pixel.green, colour >> 8) &&
               close(pixel.red, colour);
    }

    ProgramHome home;
    TempFolder temp;
    TempFolder site;
    TempFolder photos;
};

inline void PrintTo(const Bgr& pixel, std::ostream* out) {
    *out << "(b " << pixel.blue << ", g " << pixel.green << ", r " << pixel.red << ")";
}
