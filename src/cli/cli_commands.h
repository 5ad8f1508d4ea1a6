#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class PumpedWindowQueue;
class Workspace;

// What a command prints to and reports through, and how it answers questions.
struct CommandOutput {
    std::FILE* out;
    std::FILE* err;
    // --yes came before the command: questions are answered Yes.
    bool answerYes = false;
    // What the camera threads send to the window, run by the command's own loop.
    PumpedWindowQueue* windowWork = nullptr;
};

inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

// One command of the tool: its name, its usage line and a description for --help.
struct CliCommand {
    std::string_view name;
    std::string_view usage;
    std::string_view description;
    // Runs with the words after the command name; returns the exit status.
    int (*run)(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
               const CommandOutput& io);
};

// The commands' runs, one file per area.
int RunPageCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io);
int RunNewCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                  const CommandOutput& io);
int RunImportCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io);

int RunRotateCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io);
int RunUndoCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io);
int RunRedoCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io);
int RunAdjustCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                     const CommandOutput& io);
int RunTrimCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io);
int RunShootCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                    const CommandOutput& io);
int RunLiveCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                   const CommandOutput& io);

std::span<const CliCommand> CliCommands();
const CliCommand* FindCliCommand(std::string_view name);
// Prints "usage: vextrona-cli <usage>" with an optional reason first, to `err`; returns 2.
int UsageError(const CliCommand& command, const std::string& reason, const CommandOutput& io);
