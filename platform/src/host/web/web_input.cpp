// The page's keyboard, mouse and focus events as the input devices poll them.
// Keys by their place on the keyboard (KeyboardEvent.code); the mouse's
// movement and buttons over the canvas; the wheel in notches of 120. A key or
// click also lets the page's sound start, which browsers hold back until then.
#include <emscripten.h>
#include <emscripten/html5.h>

#include <cmath>

#include "dinput/host_input.h"
#include "host/mouse_buttons.h"
#include "host/web/key_codes.h"
#include "host/web/web_host.h"
#include "win32/window.h"

namespace platform {
namespace {

constexpr int kWheelNotch = 120;
constexpr const char* kCanvas = "#canvas";

uint8_t held[256] = {};
POINT pointer{};
bool pointerKnown = false;

// clang-format off
EM_JS(void, LetSoundStart, (), {
    if (Module.zoltAudioContext && Module.zoltAudioContext.state === 'suspended') {
        Module.zoltAudioContext.resume();
    }
});
// clang-format on

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const BYTE dik = DikFromKeyCode(event->code);
    if (type == EMSCRIPTEN_EVENT_KEYDOWN) LetSoundStart();
    if (dik == 0) return EM_FALSE;
    held[dik] = type == EMSCRIPTEN_EVENT_KEYDOWN ? 0x80 : 0;
    return EM_TRUE;  // the page does not scroll or move focus for the game's keys
}

// The DOM's buttons: 0 left, 1 middle, 2 right, 3 back.
int ButtonIndex(unsigned short button) {
    switch (button) {
        case 0:
            return 0;
        case 1:
            return 2;
        case 2:
            return 1;
        case 3:
            return 3;
        default:
            return -1;
    }
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    if (type != EMSCRIPTEN_EVENT_MOUSEUP) {  // a release is heard anywhere on the page
        pointer = {static_cast<LONG>(event->targetX), static_cast<LONG>(event->targetY)};
        pointerKnown = true;
    }
    switch (type) {
        case EMSCRIPTEN_EVENT_MOUSEMOVE:
            AddMouseMotion(event->movementX, event->movementY, 0);
            return EM_FALSE;
        case EMSCRIPTEN_EVENT_MOUSEDOWN:
            LetSoundStart();
            SetMouseButton(ButtonIndex(event->button), true);
            return EM_TRUE;
        case EMSCRIPTEN_EVENT_MOUSEUP:
            SetMouseButton(ButtonIndex(event->button), false);
            return EM_TRUE;
        default:
            return EM_FALSE;
    }
}

// A notch is 120: a line of scrolling counts as a notch, and in pixels a
// notch is what browsers scroll for one (100 pixels).
EM_BOOL OnWheel(int, const EmscriptenWheelEvent* event, void*) {
    double notches = event->deltaY;
    if (event->deltaMode == DOM_DELTA_PIXEL) notches /= 100.0;
    if (event->deltaMode == DOM_DELTA_PAGE) notches *= 3.0;
    AddMouseMotion(0, 0, std::llround(-notches * kWheelNotch));
    return EM_TRUE;
}

EM_BOOL OnFocus(int type, const EmscriptenFocusEvent*, void*) {
    Window* main = MainWindow();
    if (type == EMSCRIPTEN_EVENT_BLUR) {
        for (uint8_t& key : held) key = 0;  // keys released elsewhere are not seen
        if (main && FocusedWindow() == main->handle) MoveFocus(nullptr);
    } else if (main && main->visible) {
        MoveFocus(main->handle);
    }
    return EM_FALSE;
}

}  // namespace

void WebWatchInput() {
    static bool watching = false;
    if (watching) return;
    watching = true;
    const char* page = EMSCRIPTEN_EVENT_TARGET_WINDOW;
    emscripten_set_keydown_callback(page, nullptr, EM_FALSE, OnKey);
    emscripten_set_keyup_callback(page, nullptr, EM_FALSE, OnKey);
    emscripten_set_mousemove_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mousedown_callback(kCanvas, nullptr, EM_FALSE, OnMouse);
    emscripten_set_mouseup_callback(page, nullptr, EM_FALSE, OnMouse);
    emscripten_set_wheel_callback(kCanvas, nullptr, EM_FALSE, OnWheel);
    emscripten_set_focus_callback(page, nullptr, EM_FALSE, OnFocus);
    emscripten_set_blur_callback(page, nullptr, EM_FALSE, OnFocus);
}

void WebAddKeysDown(uint8_t keys[256]) {
    for (int i = 0; i < 256; ++i) keys[i] |= held[i];
}

void WebCursorInWindow(const Window& window, POINT& cursor) {
    if (window.native != nullptr && pointerKnown) cursor = pointer;
}

}  // namespace platform
