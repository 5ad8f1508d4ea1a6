#include "page/live_page.h"

#include <cstdio>
#include <functional>

#include "base/atomic_file.h"
#include "base/text_format.h"
#include "page/code_point.h"
#include "page/file_url.h"

namespace {
constexpr std::string_view kLiveStateName = "Vextrona-live.js";

// Polls every 50 ms once the page and its pictures are loaded; each poll loads the state
// file under a new query so that no cache answers it. A change of this page gives every
// src, srcset, style and background attribute and style element that names one of the
// slot's files, and every background the style sheets give one, the file under a new query,
// which makes the browser load that picture alone. Scroll restoration is off so that a
// reloaded page rests on the anchor rather than where the old one stood.
constexpr std::string_view kWatchScript =
    R"js(<script>(function(){var seen,page=%d,slots=%s;history.scrollRestoration="manual";)js"
    R"js(function poll(){var s=document.createElement("script");)js"
    R"js(s.src=document.getElementById("VEXTRONA_LIVE").src+"?"+Date.now();)js"
    R"js(s.onload=s.onerror=function(){s.remove();setTimeout(poll,50)};)js"
    R"js(document.head.appendChild(s)})js"
    R"js(function rest(anchor){var a=document.getElementById(anchor)||)js"
    R"js(document.getElementsByName(anchor)[0];if(a)a.scrollIntoView()})js"
    R"js(function renew(urls,change){var q="?vextrona="+change,found=urls.map(function(u){)js"
    R"js(return new RegExp(u.replace(/[.*+?^${}()|[\]\\]/g,"\\$&")+)js"
    R"js("(\\?[^\\s,)\"']*)?(?=[\\s,)\"']|$)","g")});)js"
    R"js(function fix(t){found.forEach(function(r,i){t=t.replace(r,urls[i]+q)});return t})js"
    R"js(document.querySelectorAll("img,source,input,body,[style]").forEach(function(e){)js"
    R"js(["src","srcset","style","background"].forEach(function(n){var v=e.getAttribute(n);)js"
    R"js(if(v){var w=fix(v);if(w!==v)e.setAttribute(n,w)}})});)js"
    R"js(document.querySelectorAll("style").forEach(function(e){var v=e.textContent,w=fix(v);)js"
    R"js(if(w!==v)e.textContent=w});)js"
    R"js(var whole=urls.map(function(u){return new URL(u).href});)js"
    R"js(document.querySelectorAll("body,body *").forEach(function(e){)js"
    R"js(var b=getComputedStyle(e).backgroundImage;if(!b||b==="none")return;)js"
    R"js(var w=b.replace(/url\("([^"?]*)(\?[^"]*)?"\)/g,function(m,u){)js"
    R"js(return whole.indexOf(u)<0?m:'url("'+u+q+'")'});if(w!==b)e.style.backgroundImage=w})})js"
    R"js(window.VextronaLive=function(change,anchor,version){if(seen===undefined)seen=change;)js"
    R"js(if(change===seen)return;seen=change;history.replaceState(null,"","#"+anchor);)js"
    R"js(if(version!==page){location.reload();return})js"
    R"js(var n=+anchor.slice(9);renew(n>0?slots[n-1]||[]:[].concat.apply([],slots),change);)js"
    R"js(rest(anchor)};)js"
    R"js(addEventListener("load",function(){rest(location.hash.slice(1));setTimeout(poll,50)}))js"
    R"js(})();</script>)js"
    "\n";

// A text as a JavaScript string in double quotes, in ASCII, safe inside a script element.
std::string ScriptString(std::string_view text) {
    std::string quoted = "\"";
    const auto unit = [&](uint32_t value) {
        quoted += FormatText("\\u%04x", {static_cast<long long>(value)});
    };
    for (size_t at = 0; at < text.size();) {
        const auto [point, length] = CodePointAt(text, at);
        at += length;
        if (point == '"' || point == '\\') {
            quoted += '\\';
            quoted += static_cast<char>(point);
        } else if (point >= 0x20 && point < 0x7F && point != '<') {
            quoted += static_cast<char>(point);
        } else if (point >= 0x10000) {
            unit(0xD800 + ((point - 0x10000) >> 10));
            unit(0xDC00 + ((point - 0x10000) & 0x3FF));
        } else {
            unit(point);
        }
    }
    return quoted + "\"";
}

std::string SlotTable(const std::vector<std::vector<std::string>>& slotUrls) {
    std::string table = "[";
    for (size_t slot = 0; slot < slotUrls.size(); ++slot) {
        if (slot > 0) table += ',';
        table += '[';
        for (size_t i = 0; i < slotUrls[slot].size(); ++i) {
            if (i > 0) table += ',';
            table += ScriptString(slotUrls[slot][i]);
        }
        table += ']';
    }
    return table + "]";
}

}  // namespace

std::string LiveStatePath(std::string_view workingPagePath) {
    return PageFolder(workingPagePath) + std::string(kLiveStateName);
}

std::string LivePageLines(std::string_view stateUrl, long long pageVersion,
                          const std::vector<std::vector<std::string>>& slotUrls) {
    return FormatText(kWatchScript, {pageVersion, SlotTable(slotUrls)}) +
           FormatText("<script id=\"VEXTRONA_LIVE\" src=\"%s\"></script>\n", {stateUrl});
}

std::string LiveStateText(long long change, int slot, long long pageVersion) {
    return FormatText("VextronaLive(%d,\"VEXTRONA_%04d\",%d);\n",
                      {change, static_cast<long long>(slot), pageVersion});
}

bool WriteLiveState(const std::string& path, long long change, int slot, long long pageVersion) {
    AtomicFile file(path);
    if (!file.Open()) return false;
    const std::string text = LiveStateText(change, slot, pageVersion);
    // The state is written again at every change: a lost one costs nothing.
    return std::fwrite(text.data(), 1, text.size(), file.Stream()) == text.size() &&
           file.Commit(AtomicFile::Durability::kUnsynced);
}

long long PageVersion(std::string_view path, std::string_view bytes) {
    // Kept to 31 bits, so that the script reads the same number.
    const std::hash<std::string_view> hash;
    return static_cast<long long>((hash(path) * 31 + hash(bytes)) & 0x7FFFFFFF);
}
