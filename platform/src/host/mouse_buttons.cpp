/*
 * Holds the four button bytes across a click that ends between polls: a press stays visible until
 * one poll has seen it.
 */
#include "host/mouse_buttons.h"

#include "dinput/host_input.h"

namespace platform {
namespace {

constexpr int kButtons = 4;

bool pressUnseen[kButtons] = {};
bool releaseWaiting[kButtons] = {};

}  // namespace

void SetMouseButton(int button, bool down) {
    if (button < 0 || button >= kButtons) return;
    BYTE& state = HostInput().buttons[button];
    if (down) {
        state = 0x80;
        pressUnseen[button] = true;
        releaseWaiting[button] = false;
    } else if (pressUnseen[button]) {
        releaseWaiting[button] = true;
    } else {
        state = 0;
    }
}

void MouseButtonsTaken() {
    for (int b = 0; b < kButtons; ++b) {
        pressUnseen[b] = false;
        if (releaseWaiting[b]) HostInput().buttons[b] = 0;
        releaseWaiting[b] = false;
    }
}

}  // namespace platform
