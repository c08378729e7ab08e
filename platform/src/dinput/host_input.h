// The keyboard and mouse between polls of the input devices: key bytes (bit 7
// down) by DirectInput key code, relative mouse movement and wheel accumulated
// since the last poll, button bytes, and the cursor position. The script and
// the host's events set them; a poll reads them with what the host adds.
#pragma once

#include <cstdint>

#include "dinput.h"

namespace platform {

struct HostInputState {
    uint8_t keys[256] = {};
    int32_t mouseDx = 0;
    int32_t mouseDy = 0;
    int32_t mouseDz = 0;
    uint8_t buttons[4] = {};
    POINT cursor{};              // client coordinates of the main window
    bool mouseAcquired = false;  // a mouse device is acquired and takes movement
};

HostInputState& HostInput();

// Adds movement and wheel made by the user. They are dropped while no mouse
// device is acquired or the main window lacks the focus (which takes the device
// away), and the sums stop at the ends of the int range.
void AddMouseMotion(int64_t dx, int64_t dy, int64_t dz);

// Prepares the host to report input; called as a device is created.
void StartHostInput();
// The 256 key bytes: bit 7 set while a key is down.
void ReadHostKeys(BYTE keys[256]);
// Movement and wheel since the previous call, which they are consumed by, and the buttons.
DIMOUSESTATE TakeHostMouse();
// The cursor in the client coordinates of the main window.
POINT HostCursorInMainWindow();

}  // namespace platform
