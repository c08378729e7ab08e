// Any text given to the input script reader: no crash, and a script it takes
// holds only events whose numbers are in their ranges, ordered by tick, and
// clock readings in order of tick and call; one it refuses names the line.
#include <algorithm>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/script.h"

namespace {

using platform::ScriptEvent;
using platform::ScriptEventKind;

bool InRange(const ScriptEvent& e) {
    switch (e.kind) {
        case ScriptEventKind::KeyDown:
        case ScriptEventKind::KeyUp:
            return e.key >= 0 && e.key <= 255;
        case ScriptEventKind::MouseDown:
        case ScriptEventKind::MouseUp:
            return e.button >= 0 && e.button <= 3;
        default:
            return true;
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    platform::Script script;
    if (auto error = platform::ParseScript(text, "fuzz", script)) {
        if (error->rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    const std::vector<ScriptEvent>& events = script.events;
    const bool ordered = std::is_sorted(events.begin(), events.end(),
                                        [](auto& x, auto& y) { return x.tick < y.tick; });
    if (!ordered || !std::all_of(events.begin(), events.end(), InRange) ||
        std::any_of(events.begin(), events.end(), [](auto& e) { return e.tick < 1; }))
        std::abort();
    for (const auto* readings : {&script.clock, &script.calendar}) {
        const bool inOrder = std::is_sorted(
            readings->begin(), readings->end(),
            [](auto& x, auto& y) { return std::pair(x.tick, x.call) < std::pair(y.tick, y.call); });
        if (!inOrder || std::any_of(readings->begin(), readings->end(), [](auto& r) {
                return r.call < 1 || r.value < 0 || r.nanoseconds < 0 ||
                       r.nanoseconds > 999'999'999;
            }))
            std::abort();
    }
    return 0;
}
