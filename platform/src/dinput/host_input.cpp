/*
 * Keeps the one shared keyboard and mouse state and answers the input devices' polls from it. What
 * the script set is merged with what the current host adds, mouse movement builds up between
 * polls, and each poll's result goes to the recording.
 */
#include "dinput/host_input.h"

#include <algorithm>
#include <cstring>
#include <limits>

#include "dinput/input_recording.h"
#include "host/host.h"
#include "win32/window.h"

namespace platform {
namespace {

// Adds add to total within the int32 range. add is clamped first so that the int64 sum cannot
// overflow; for example, INT32_MAX - 5 plus 10 gives INT32_MAX.
int32_t SaturatedSum(int32_t total, int64_t add) {
    constexpr int64_t kMin = std::numeric_limits<int32_t>::min();
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(
        std::clamp(int64_t{total} + std::clamp(add, kMin, kMax), kMin, kMax));
}

}  // namespace

HostInputState& HostInput() {
    static HostInputState state;
    return state;
}

void AddMouseMotion(int64_t dx, int64_t dy, int64_t dz) {
    HostInputState& input = HostInput();
    const Window* main = MainWindow();
    if (!input.mouseAcquired || main == nullptr || FocusedWindow() != main->handle) return;
    input.mouseDx = SaturatedSum(input.mouseDx, dx);
    input.mouseDy = SaturatedSum(input.mouseDy, dy);
    input.mouseDz = SaturatedSum(input.mouseDz, dz);
}

void StartHostInput() {
    CurrentHost().startInput();
}

void ReadHostKeys(BYTE keys[256]) {
    std::memcpy(keys, HostInput().keys, 256);
    // The host marks its held keys on top of the script's bytes, so a key down in either reads as
    // down. The recording sees these merged bytes.
    CurrentHost().addKeysDown(keys);
    RecordKeys(keys);
}

DIMOUSESTATE TakeHostMouse() {
    HostInputState& input = HostInput();
    DIMOUSESTATE state{input.mouseDx, input.mouseDy, input.mouseDz, {}};
    std::memcpy(state.rgbButtons, input.buttons, sizeof state.rgbButtons);
    input.mouseDx = input.mouseDy = input.mouseDz = 0;
    CurrentHost().mouseTaken();
    RecordMouse(state);
    return state;
}

POINT HostCursorInMainWindow() {
    POINT& cursor = HostInput().cursor;
    // The host overwrites the stored cursor in place. When it does not know the pointer, the last
    // value the script set is returned.
    if (Window* main = MainWindow()) CurrentHost().cursorInWindow(*main, cursor);
    RecordCursor(cursor);
    return cursor;
}

}  // namespace platform
