#include <chrono>
#include <optional>
#include <string>
#include <vector>

#include "camera/camera.h"
#include "camera/camera_types.h"
#include "cli/arguments.h"
#include "cli/cli_commands.h"
#include "cli/cli_session.h"
#include "cli/slot_lines.h"
#include "picture/thumbnail.h"
#include "ports/prompter.h"
#include "ports/pumped_window_queue.h"
#include "ports/sleeper.h"
#include "workspace/workspace.h"

namespace {

constexpr int kDefaultTimeoutSeconds = 60;

// Counts the boxes that report a failure (those with only an OK button) on their way to
// the prompter of the run.
class FailureCounter : public Prompter {
  public:
    explicit FailureCounter(Prompter* inner) : inner_(inner) {}

    MessageAnswer Show(const MessageRequest& request) override {
        if (request.buttons == MessageButtons::Ok) ++failures_;
        return inner_ != nullptr ? inner_->Show(request) : request.defaultAnswer;
    }
    int Failures() const { return failures_; }

  private:
    Prompter* inner_;
    int failures_ = 0;
};

// The prompter of the workspace replaced for as long as the command runs.
class PrompterSwap {
  public:
    PrompterSwap(Workspace& ws, Prompter* replacement) : ws_(ws), kept_(ws.ports.prompter) {
        ws.ports.prompter = replacement;
    }
    ~PrompterSwap() { ws_.ports.prompter = kept_; }
    PrompterSwap(const PrompterSwap&) = delete;
    PrompterSwap& operator=(const PrompterSwap&) = delete;

  private:
    Workspace& ws_;
    Prompter* kept_;
};

// One photograph into the current slot: the capture, then the driver's polling until the
// capture file of the slot is replaced. False when a message reported a failure, the
// camera was lost or nothing arrived in time.
bool ShootOne(Workspace& ws, const FailureCounter& failures, int timeoutSeconds,
              const CommandOutput& io) {
    const int slot = ws.openPage.CurrentSlot;
    // A capture file is renamed into place whole, so a new one is another version.
    const std::optional<PictureVersion> before = PictureVersionOf(ws.CaptureFileName());
    const int failuresBefore = failures.Failures();
    if (!ws.TakePhoto()) return false;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(timeoutSeconds);
    while (true) {
        // A failed import or shot has shown its message.
        if (failures.Failures() != failuresBefore || !ws.capture.CameraReady) return false;
        // Named anew each time: a new session's first capture may move the session's stamp.
        if (PictureVersionOf(ws.CaptureFileNameFor(slot)) != before) return true;
        if (std::chrono::steady_clock::now() >= deadline) {
            std::fprintf(io.err, "vextrona-cli: no photograph arrived within %d seconds\n",
                         timeoutSeconds);
            return false;
        }
        const int period = ws.capture.CameraDriver->PollPeriodMs();
        if (io.windowWork != nullptr) {
            io.windowWork->WaitForWork(period);
            io.windowWork->RunPending();
        } else {
            SleepFor(ws.ports.sleeper, period);
        }
        if (ws.capture.CameraDriver != nullptr && ws.capture.CameraDriver->WantsPollTimer())
            ws.PollCamera();
    }
}

}  // namespace

int RunShootCommand(const CliCommand& self, Workspace& ws, const std::vector<std::string>& words,
                    const CommandOutput& io) {
    CommandLine line;
    if (!line.Parse(words, {"--slots", "--timeout"}, {})) return UsageError(self, line.Error(), io);
    if (line.Positional().size() != 1) return UsageError(self, "", io);
    int count = 1;
    if (const std::optional<std::string> text = line.Value("--slots")) {
        const std::optional<int> value = ParseNumber(*text);
        if (!value || *value < 1)
            return UsageError(self, "--slots wants a number of 1 or more", io);
        count = *value;
    }
    int timeout = kDefaultTimeoutSeconds;
    if (const std::optional<std::string> text = line.Value("--timeout")) {
        const std::optional<int> value = ParseNumber(*text);
        if (!value || *value < 1) {
            return UsageError(self, "--timeout wants a number of seconds of 1 or more", io);
        }
        timeout = *value;
    }
    if (!OpenCommandPage(ws, line.Positional()[0])) return kExitFailed;
    const int first = ws.openPage.CurrentSlot;
    if (first + count > ws.openPage.SlotCount) {
        return UsageError(self,
                          "the page has " + std::to_string(ws.openPage.SlotCount - first) +
                              " slots from slot " + std::to_string(first + 1),
                          io);
    }
    if (FindCameraType(ws.capture.CaptureType) == nullptr) {
        std::fprintf(io.err, "vextrona-cli: no camera is set up (CAPTURE/CAPTURE_TYPE)\n");
        return kExitFailed;
    }

    FailureCounter failures(ws.ports.prompter);
    const PrompterSwap swap(ws, &failures);
    // A driver may fail without a word of its own (an SDK that cannot be loaded).
    if (!ws.InitCamera()) {
        ws.Tell(206);
        return kExitFailed;
    }
    ws.controller.AutoForward = 1;
    std::vector<SlotLine> filled;
    int status = kExitDone;
    for (int shot = 0; shot < count; ++shot) {
        const int slot = ws.openPage.CurrentSlot;
        if (!ShootOne(ws, failures, timeout, io)) {
            status = kExitFailed;
            break;
        }
        filled.push_back(DescribeSlot(ws, slot));
    }
    ws.CloseCamera();
    PrintSlotLines(filled, io.out);
    return status;
}
