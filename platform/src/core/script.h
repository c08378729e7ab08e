// Scripted input (ZOLT_INPUT): events applied at the start of numbered ticks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class ScriptEventKind {
    KeyDown,     // key
    KeyUp,       // key
    MouseMove,   // dx, dy
    MouseWheel,  // wheel
    MouseDown,   // button
    MouseUp,     // button
    Cursor,      // x, y
    FocusOut,
    FocusIn,
    Close,
    DeviceLost,
    DeviceNotReset,
    DeviceOk,
    DeviceError,
};

// One event; of the numbers, only those its kind names above are set.
struct ScriptEvent {
    uint64_t tick = 0;
    ScriptEventKind kind = ScriptEventKind::Close;
    int key = 0;     // DirectInput key code
    int button = 0;  // 0 left, 1 right, 2 middle, 3 the fourth
    int dx = 0;      // relative mouse movement
    int dy = 0;
    int wheel = 0;  // wheel units, 120 a notch
    int x = 0;      // cursor in client coordinates
    int y = 0;
};

// Parses a whole script. Lines are "TICK EVENT ARGS"; '#' starts a comment.
// Events come back ordered by tick, keeping the file's order within a tick.
// On a bad line returns "NAME:LINE: what is wrong".
std::optional<std::string> ParseScript(std::string_view text, std::string_view name,
                                       std::vector<ScriptEvent>& events);

}  // namespace platform
