// Any text given to the input script reader: no crash, and a script it takes
// holds only events whose numbers are in their ranges, ordered by tick; one it
// refuses names the line.
#include <algorithm>
#include <cstdlib>
#include <string_view>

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
    std::vector<ScriptEvent> events;
    if (auto error = platform::ParseScript(text, "fuzz", events)) {
        if (error->rfind("fuzz:", 0) != 0) std::abort();
        return 0;
    }
    const bool ordered = std::is_sorted(events.begin(), events.end(),
                                        [](auto& x, auto& y) { return x.tick < y.tick; });
    if (!ordered || !std::all_of(events.begin(), events.end(), InRange) ||
        std::any_of(events.begin(), events.end(), [](auto& e) { return e.tick < 1; }))
        std::abort();
    return 0;
}
