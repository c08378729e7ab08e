// Scripted input (ZOLT_INPUT): events applied at the start of numbered ticks,
// and what the program's clocks read, for a replay (ZOLT_CLOCK=replay).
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

// What one of the program's clocks read, from one of its calls in a tick on:
// "TICK clock MS from CALL" for the millisecond clock, "TICK calendar SECONDS
// NANOSECONDS from CALL" for the calendar time. Calls are counted from 1 in each
// tick; tick 0 is before the first tick. A reading holds until the next one.
struct ClockReading {
    uint64_t tick = 0;
    uint64_t call = 1;
    int64_t value = 0;        // milliseconds, or seconds since 1970
    int64_t nanoseconds = 0;  // calendar only: into the second
};

struct Script {
    std::vector<ScriptEvent> events;     // ordered by tick, in the file's order within one
    std::vector<ClockReading> clock;     // ordered by tick and call
    std::vector<ClockReading> calendar;  // ordered by tick and call
    uint64_t lastTick = 0;               // the highest tick of any line
    // "TICK end": the recorded run ended after that tick.
    std::optional<uint64_t> end;
};

// Parses a whole script. Lines are "TICK EVENT ARGS", clock readings, or the
// end of a recording; '#' starts a comment. Readings of one clock must come in
// order of tick and call. On a bad line returns "NAME:LINE: what is wrong".
std::optional<std::string> ParseScript(std::string_view text, std::string_view name,
                                       Script& script);

}  // namespace platform
