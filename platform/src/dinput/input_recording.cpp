#include "dinput/input_recording.h"

#include <algorithm>
#include <string>

#include "core/clock.h"
#include "core/recording.h"

namespace platform {
namespace {

// What the polls returned when last recorded; at the start nothing is held.
struct Recorded {
    BYTE keys[256] = {};
    BYTE buttons[4] = {};
    POINT cursor{};
};

Recorded& Last() {
    static Recorded last;
    return last;
}

// A poll before the first tick (as the program sets up) goes to the first.
void RecordNow(const std::string& event) {
    Record(std::max<uint64_t>(CurrentTick(), 1), event);
}

bool Held(BYTE state) {
    return (state & 0x80) != 0;
}

// "WHAT down N" or "WHAT up N" for each of states that changed since last.
void RecordChanges(const char* what, const BYTE* states, BYTE* last, int count) {
    for (int i = 0; i < count; ++i) {
        if (Held(states[i]) == Held(last[i])) continue;
        last[i] = states[i];
        RecordNow(std::string(what) + (Held(states[i]) ? " down " : " up ") + std::to_string(i));
    }
}

}  // namespace

void RecordKeys(const BYTE keys[256]) {
    if (Recording()) RecordChanges("key", keys, Last().keys, 256);
}

void RecordMouse(const DIMOUSESTATE& state) {
    if (!Recording()) return;
    if (state.lX != 0 || state.lY != 0) {
        RecordNow("mouse move " + std::to_string(state.lX) + " " + std::to_string(state.lY));
    }
    if (state.lZ != 0) RecordNow("mouse wheel " + std::to_string(state.lZ));
    RecordChanges("mouse", state.rgbButtons, Last().buttons, 4);
}

void RecordCursor(POINT cursor) {
    if (!Recording()) return;
    POINT& last = Last().cursor;
    if (cursor.x == last.x && cursor.y == last.y) return;
    last = cursor;
    RecordNow("cursor " + std::to_string(cursor.x) + " " + std::to_string(cursor.y));
}

}  // namespace platform
