#include "page/live_page.h"

#include <cstdio>

#include "base/atomic_file.h"
#include "base/text_format.h"
#include "page/file_url.h"

namespace {
constexpr std::string_view kLiveStateName = "Vextrona-live.js";

// Polls every 200 ms once the page and its pictures are loaded; each poll loads the state
// file under a new query so that no cache answers it. Scroll restoration is off so that the
// reloaded page rests on the anchor rather than where the old one stood.
constexpr std::string_view kWatchScript =
    "<script>(function(){var seen;history.scrollRestoration=\"manual\";"
    "function poll(){var s=document.createElement(\"script\");"
    "s.src=document.getElementById(\"VEXTRONA_LIVE\").src+\"?\"+Date.now();"
    "s.onload=s.onerror=function(){s.remove();setTimeout(poll,200)};"
    "document.head.appendChild(s)}"
    "window.VextronaLive=function(change,anchor){if(seen===undefined)seen=change;"
    "if(change===seen)return;history.replaceState(null,\"\",\"#\"+anchor);location.reload()};"
    "addEventListener(\"load\",function(){"
    "var a=document.getElementsByName(location.hash.slice(1))[0];if(a)a.scrollIntoView();"
    "setTimeout(poll,200)})})();</script>\n";
}  // namespace

std::string LiveStatePath(std::string_view workingPagePath) {
    return PageFolder(workingPagePath) + std::string(kLiveStateName);
}

std::string LivePageLines(std::string_view stateUrl) {
    return std::string(kWatchScript) +
           FormatText("<script id=\"VEXTRONA_LIVE\" src=\"%s\"></script>\n", {stateUrl});
}

std::string LiveStateText(long long change, int slot) {
    return FormatText("VextronaLive(%d,\"VEXTRONA_%04d\");\n",
                      {change, static_cast<long long>(slot)});
}

bool WriteLiveState(const std::string& path, long long change, int slot) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    const std::string text = LiveStateText(change, slot);
    // The state is written again at every change: a lost one costs nothing.
    return std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size() &&
           file.Commit(AtomicFile::Durability::kUnsynced);
}
