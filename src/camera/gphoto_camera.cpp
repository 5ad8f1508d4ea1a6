/*
 * Drives one camera from two threads. Window-side calls check open_ and lost_ and queue work on
 * thread_; that work uses session_, camera_ and unpaired_ and sends its news back through
 * ToWindow. New files come from StepEvents or from a direct capture, pass through NewFile, which
 * pairs RAW with JPEG, are downloaded by TakePhotograph and stored by Deliver, which then queues
 * the sync and the deletion on the card. A loss is kept twice, as lost_ for the window and
 * sessionLost_ for the camera thread, and a successful Reconnect clears both.
 */
#include "camera/gphoto_camera.h"

#include <chrono>
#include <thread>

#include "base/rotating_log.h"
#include "camera/camera_host.h"
#include "camera/capture.h"
#include "camera/photo_delivery.h"
#include "picture/picture_format.h"
#include "ports/window_queue.h"

namespace {

constexpr size_t kSettingCapacity = 260;

// Cuts at the last dot, so IMG_0007.CR2 and IMG_0007.JPG both give IMG_0007; without a dot rfind
// returns npos and the whole name stays.
std::string Stem(const std::string& name) {
    return name.substr(0, name.rfind('.'));
}

}  // namespace

GphotoCamera::GphotoCamera(CameraHost& host, WindowQueue* window, RotatingLog* log)
    : host_(host), window_(window), log_(log) {}

GphotoCamera::~GphotoCamera() {
    Close();
}

bool GphotoCamera::Open() {
    // Without a queue the camera's results could never reach the window.
    if (window_ == nullptr) return false;
    const SettingsFile settings = host_.Settings();
    const std::string model = settings.ReadText("CAPTURE", "GPHOTO_MODEL", "", kSettingCapacity);
    const std::string port = settings.ReadText("CAPTURE", "GPHOTO_PORT", "", kSettingCapacity);
    GphotoResult result;
    GphotoCameraEntry chosen;
    // Waiting here keeps the locals captured by reference alive for the work, and lets result and
    // chosen be read right after it.
    thread_.RunAndWait([&] {
        // An earlier session goes first: while it holds the USB device, a new one could not claim
        // it.
        Release();
        // Made once and kept through later openings, so that the library's messages are not logged
        // twice.
        if (log_ != nullptr && libraryLog_ == nullptr) {
            libraryLog_ = std::make_unique<GphotoLibraryLog>(*log_);
        }
        session_ = std::make_unique<GphotoSession>();
        sessionLost_ = false;
        unansweredSteps_ = 0;
        const auto started = std::chrono::steady_clock::now();
        result = session_->Open(model, port, camera_);
        Note("open " + camera_.model + " on " + camera_.port, result, started);
        chosen = camera_;
        // A null session_ is how the queued work knows that there is no camera to ask.
        if (!result.Ok()) session_.reset();
    });
    lost_ = false;
    open_ = result.Ok();
    if (open_) return true;
    switch (result.status) {
        case GphotoStatus::DeviceClaimed:
            host_.Tell(192, MessageButtons::Ok, {chosen.model, chosen.port});
            break;
        case GphotoStatus::NotFound:
        // A camera unplugged between detection and opening is not found either.
        case GphotoStatus::ConnectionLost:
            // With both settings empty any detected camera would have done, so the message names
            // none.
            if (model.empty() && port.empty()) {
                host_.Tell(190);
            } else {
                host_.Tell(191, MessageButtons::Ok, {chosen.model, chosen.port});
            }
            break;
        default:
            host_.Tell(193, MessageButtons::Ok, {chosen.model, result.Text()});
            break;
    }
    return false;
}

// Unlike Open, this does not wait. The release runs on the camera thread, so the session is not
// freed in the middle of a call there.
void GphotoCamera::Close() {
    open_ = false;
    liveWanted_ = false;
    thread_.Run([this] { Release(); });
}

void GphotoCamera::Lost() {
    // Until the camera is found again nothing more is asked of it.
    lost_ = true;
    // Counting from zero gives a full 20 ticks before the first look for the camera.
    stepsSinceLost_ = 0;
    liveWanted_ = false;
    // The flag belongs to the camera thread, so it is set there; Reconnect does nothing until it
    // is.
    thread_.Run([this] { sessionLost_ = true; });
}

// True means only that the shot was queued; a refusal comes later through ShotRefused. The live
// view is paused before the work is queued and goes on at ShotEnded.
bool GphotoCamera::Shoot() {
    if (!open_ || lost_) return false;
    livePaused_ = true;
    thread_.Run([this] {
        // The window's flags were checked when the shot was queued; the session may have gone
        // since.
        if (session_ == nullptr || sessionLost_) {
            ToWindow([this] {
                ShotEnded();
                host_.ShotRefused();
            });
            return;
        }
        const auto started = std::chrono::steady_clock::now();
        const GphotoResult triggered = session_->TriggerCapture();
        Note("trigger capture", triggered, started);
        // Only NotSupported goes on to the direct capture. After a successful trigger nothing is
        // left to do here, as the file arrives as an event in StepEvents; any other failure ends
        // the shot.
        if (triggered.status != GphotoStatus::NotSupported) {
            if (!triggered.Ok())
                ToWindow([this] {
                    ShotEnded();
                    host_.ShotRefused();
                });
            return;
        }
        // Cameras without a triggered capture hand over the photograph at once.
        GphotoFilePath file;
        const auto captureStarted = std::chrono::steady_clock::now();
        const GphotoResult captured = session_->Capture(file);
        Note("capture " + file.name, captured, captureStarted);
        if (!captured.Ok()) {
            ToWindow([this] {
                ShotEnded();
                host_.ShotRefused();
            });
            return;
        }
        // The file enters the same pairing as one from an event, so a RAW file waits for its JPEG
        // here too.
        NewFile(file);
    });
    return true;
}

void GphotoCamera::Poll() {
    if (!open_) return;
    // A tick while the thread still works (a long transfer, the live view) asks nothing more
    // of it; the live view looks at the events for it.
    if (thread_.Busy()) {
        // The live view keeps the thread busy almost without a break, so without this request the
        // events would hardly be looked at.
        if (!lost_ && liveWanted_) pollWanted_ = true;
        return;
    }
    if (!lost_) {
        thread_.Run([this] { StepEvents(); });
    } else if (++stepsSinceLost_ >= kGphotoReconnectSteps) {
        stepsSinceLost_ = 0;
        thread_.Run([this] { Reconnect(); });
    }
}

void GphotoCamera::ReadSettings() {
    if (!open_ || lost_) return;
    thread_.Run([this] { SendSettings(); });
}

void GphotoCamera::ChangeSetting(const std::string& name, const std::string& value) {
    if (!open_ || lost_) return;
    thread_.Run([this, name, value] {
        if (session_ == nullptr || sessionLost_) return;
        const auto started = std::chrono::steady_clock::now();
        const GphotoResult result = session_->ChangeSetting(name, value);
        Note("set " + name + " to " + value, result, started);
        // The settings as the camera has them now, whether it took the value or not.
        const std::vector<CameraSetting> settings = SendSettings();
        if (result.Ok()) return;
        // The name stands in for the label when the settings read back do not include this one.
        std::string label = name;
        for (const CameraSetting& setting : settings) {
            if (setting.name == name) label = setting.label;
        }
        ToWindow([this, label, value, text = result.Text()] {
            host_.Tell(242, MessageButtons::Ok, {label, value, text});
        });
    });
}

std::vector<CameraSetting> GphotoCamera::SendSettings() {
    std::vector<CameraSetting> settings;
    if (session_ == nullptr || sessionLost_) return settings;
    session_->ReadSettings(settings);
    ToWindow([this, settings] { host_.CameraSettingsRead(settings); });
    return settings;
}

void GphotoCamera::StartLiveView() {
    if (!open_ || lost_ || liveWanted_) return;
    liveWanted_ = true;
    thread_.Run([this] { LiveStep(); });
}

void GphotoCamera::StopLiveView() {
    liveWanted_ = false;
}

// Takes one frame and queues the next step instead of looping, so that shots and settings get
// their turn on the thread between frames.
void GphotoCamera::LiveStep() {
    if (!liveWanted_ || session_ == nullptr || sessionLost_) return;
    const auto started = std::chrono::steady_clock::now();
    // During a shot only the preview is left out; the events below are still handled, since they
    // bring the shot's file.
    if (!livePaused_) {
        GphotoFileData frame;
        const GphotoResult previewed = session_->CapturePreview(frame);
        if (previewed.Ok()) {
            PublishFrame(frame.Bytes());
        } else {
            Note("preview", previewed, started);
            // The events tell whether the camera is still there.
            pollWanted_ = true;
        }
    }
    // Reading and clearing in one operation keeps a request that Poll makes at the same moment
    // from being lost.
    if (pollWanted_.exchange(false)) StepEvents();
    // The period runs from the start of the step: after 15 ms of work it sleeps 25 ms, after 60 ms
    // not at all.
    std::this_thread::sleep_until(started + std::chrono::milliseconds(kGphotoLiveFramePeriodMs));
    if (liveWanted_) thread_.Run([this] { LiveStep(); });
}

void GphotoCamera::PublishFrame(std::string_view jpeg) {
    {
        const std::lock_guard lock(frameMutex_);
        // Copied before framePosted_ is checked, so that a post still waiting in the queue
        // delivers this newer frame instead of the one it was made for.
        latestFrame_.assign(jpeg);
        // The window takes the newest frame when it comes round: frames never pile up.
        if (framePosted_) return;
        framePosted_ = true;
    }
    ToWindow([this] {
        std::string frame;
        {
            const std::lock_guard lock(frameMutex_);
            // The swap keeps the lock short and leaves latestFrame_ empty. Clearing framePosted_
            // under the same lock makes the next frame post again.
            frame.swap(latestFrame_);
            framePosted_ = false;
        }
        // A frame posted before the live view was stopped is dropped here.
        if (liveWanted_ && !frame.empty()) host_.LiveFrame(frame);
    });
}

void GphotoCamera::Release() {
    session_.reset();
    // A file still waiting for its JPEG goes with its session, so that no later tick asks another
    // session for it.
    unpaired_.reset();
}

void GphotoCamera::Reconnect() {
    // A second look may still be queued when the first succeeds; without this check it would tear
    // down the new session.
    if (!sessionLost_) return;
    // camera_ is replaced only on success, so after a failed look the next one still searches for
    // the same model and port.
    const GphotoCameraEntry wanted = camera_;
    Release();
    auto session = std::make_unique<GphotoSession>();
    GphotoCameraEntry found;
    const auto started = std::chrono::steady_clock::now();
    GphotoResult result = session->Open(wanted.model, wanted.port, found);
    // The empty port makes Open detect the model on any port. With an empty model as well it would
    // accept any camera, hence the check.
    if (!result.Ok() && !wanted.model.empty()) result = session->Open(wanted.model, "", found);
    Note("look again for " + wanted.model, result, started);
    if (!result.Ok()) return;
    session_ = std::move(session);
    camera_ = found;
    sessionLost_ = false;
    unansweredSteps_ = 0;
    ToWindow([this, model = found.model] {
        // Closed, or lost again, meanwhile: the news is old.
        if (!open_ || !lost_) return;
        lost_ = false;
        host_.CameraBack(model);
    });
}

// Eight events with a wait of 10 ms each come to 80 ms of waiting, less than the 100 ms between
// ticks.
void GphotoCamera::StepEvents() {
    if (session_ == nullptr || sessionLost_) return;
    bool newFile = false;
    for (int i = 0; i < kGphotoEventsPerStep && !sessionLost_; ++i) {
        GphotoEvent event;
        const auto started = std::chrono::steady_clock::now();
        const GphotoResult result = session_->WaitForEvent(kGphotoEventWaitMs, event);
        // A busy camera is still there, so this does not count towards the loss; a file waiting
        // for its JPEG still ages below.
        if (result.status == GphotoStatus::CameraBusy) break;
        if (!result.Ok()) {
            Note("wait for event", result, started);
            // Counts ticks, not calls, since the first error ends the tick. An answer in between
            // sets the count back to zero, so only three failing ticks in a row lose the camera.
            if (++unansweredSteps_ >= kGphotoUnansweredSteps) {
                sessionLost_ = true;
                ToWindow([this] { host_.CameraLost(); });
            }
            return;
        }
        unansweredSteps_ = 0;
        if (event.kind == GphotoEvent::Kind::Timeout) break;
        if (event.kind == GphotoEvent::Kind::FileAdded) {
            Note("new file " + event.file.folder + "/" + event.file.name, result, started);
            newFile = true;
            // A photograph taken is this tick's work; the next events wait for the next one.
            if (NewFile(event.file)) break;
        }
    }
    // A tick that brought a file does not count. Twenty quiet ones, about two seconds, end the
    // wait for the JPEG.
    if (!newFile && unpaired_ && ++unpaired_->quietSteps >= kGphotoQuietStepsForJpeg) {
        EndUnpaired();
    }
}

// Handles both orders of a pair. If IMG_0007.CR2 comes first, it waits in unpaired_ until
// IMG_0007.JPG clears it and is taken; if the JPEG comes first, lastJpegStem_ makes the RAW file
// be passed over.
bool GphotoCamera::NewFile(const GphotoFilePath& file) {
    const std::string stem = Stem(file.name);
    // A JPEG (or HEIF) file is the shot's photograph at once.
    if (HasPhotographExtension(file.name) && !HasRawExtension(file.name)) {
        // A waiting file with another stem belongs to an earlier shot and is settled before this
        // one is taken.
        if (unpaired_ && unpaired_->stem != stem) EndUnpaired();
        unpaired_.reset();
        lastJpegStem_ = stem;
        TakePhotograph(file);
        return true;
    }
    // The RAW half of a pair stays on the card: its JPEG is the photograph.
    if (stem == lastJpegStem_) return false;
    // Only one file can wait, so the earlier one is settled as a shot of its own before it is
    // replaced.
    if (unpaired_) EndUnpaired();
    unpaired_ = Unpaired{file, stem};
    return false;
}

// Needs a session, which its callers have checked for. The shared pointer keeps the library's
// buffer alive until the window has used it, without copying the photograph.
void GphotoCamera::TakePhotograph(const GphotoFilePath& file) {
    auto data = std::make_shared<GphotoFileData>();
    const auto started = std::chrono::steady_clock::now();
    const GphotoResult downloaded = session_->Download(file, *data);
    Note("download " + file.name + " (" + std::to_string(data->Bytes().size()) + " bytes)",
         downloaded, started);
    // A connection lost during a transfer counts at once, without the three ticks that StepEvents
    // allows.
    if (downloaded.status == GphotoStatus::ConnectionLost) {
        sessionLost_ = true;
        ToWindow([this] { host_.CameraLost(); });
        return;
    }
    if (!downloaded.Ok()) {
        ToWindow([this] {
            ShotEnded();
            host_.Tell(136);
            host_.AllowCapture(true);
        });
        return;
    }
    ToWindow([this, data, file] { Deliver(*data, file); });
}

void GphotoCamera::Deliver(const GphotoFileData& data, const GphotoFilePath& file) {
    ShotEnded();
    // The slot comes first; the sync, which the card's copy waits for, follows on the camera's
    // thread.
    std::string capture;
    const Delivery delivery = DeliverPhotograph(
        host_, data.Bytes(), AtomicFile::Durability::kUnsynced, &capture, file.name);
    // The card's copy is left alone when nothing was stored.
    if (delivery == Delivery::NotStored) return;
    // A RAW file taken for want of a JPEG stays on the card as every RAW file does.
    const bool keepOnCard =
        lost_ || HasRawExtension(file.name) || KeepsJpegOnCard(host_.Settings());
    thread_.Run([this, file, capture, keepOnCard] {
        // The capture file is the photograph's only copy once the card's is deleted.
        const auto started = std::chrono::steady_clock::now();
        const bool synced = SyncCommittedFile(capture);
        // Turns the bool into a result that Note can log; -1 is libgphoto2's general error.
        Note("sync " + capture, ClassifyResult(synced ? 0 : -1), started);
        if (!synced || keepOnCard) return;
        if (session_ == nullptr || !session_->CanDelete() || sessionLost_) return;
        const auto deleting = std::chrono::steady_clock::now();
        // The deletion runs while the arguments are evaluated, before Note reads the clock, so the
        // logged time covers it.
        Note("delete " + file.name, session_->Delete(file), deleting);
    });
}

// Needs a waiting file. It is copied out before the reset, which would otherwise destroy the path
// still in use.
void GphotoCamera::EndUnpaired() {
    const GphotoFilePath file = unpaired_->file;
    unpaired_.reset();
    // A RAW-only shot is read by the JPEG preview inside the RAW file.
    if (HasRawExtension(file.name)) {
        TakePhotograph(file);
        return;
    }
    const std::string name = file.name;
    ToWindow([this, name] {
        ShotEnded();
        host_.Tell(194, MessageButtons::Ok, {name});
        host_.AllowCapture(true);
    });
}

void GphotoCamera::Note(const std::string& call, const GphotoResult& result,
                        std::chrono::steady_clock::time_point started) const {
    if (log_ == nullptr) return;
    const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    log_->Write("camera " + call + ": " + (result.Ok() ? std::string("ok") : result.Text()) + " (" +
                std::to_string(took.count()) + " ms)");
}

// The check holds only if the driver is destroyed on the thread that runs the queue; then it
// cannot go away between the check and the end of the work.
void GphotoCamera::ToWindow(std::function<void()> work) {
    window_->Post([alive = std::weak_ptr<const bool>(alive_), work = std::move(work)] {
        // A driver closed meanwhile takes its news with it.
        if (alive.lock() != nullptr) work();
    });
}
