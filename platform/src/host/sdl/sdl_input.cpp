// SDL's keyboard and mouse as the input devices poll them. Mouse events reach HostInput() through
// an event watch, which sees each event as SDL queues it and leaves the host's own event pump
// alone. SDL calls it on the thread that pumps events, the application's.
#include "host/sdl/sdl_input.h"

#include "host/mouse_buttons.h"
#include "host/sdl/scancodes.h"
#include "host/sdl/sdl_host.h"
#include "dinput/host_input.h"

namespace platform {
namespace {

constexpr int kWheelNotch = 120;

int ButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        case SDL_BUTTON_X1:
            return 3;
        default:
            return -1;
    }
}

int Watch(void*, SDL_Event* event) {
    switch (event->type) {
        case SDL_MOUSEMOTION:
            AddMouseMotion(event->motion.xrel, event->motion.yrel, 0);
            break;
        case SDL_MOUSEWHEEL: {
            int64_t notches = event->wheel.y;
            if (event->wheel.direction == SDL_MOUSEWHEEL_FLIPPED) notches = -notches;
            AddMouseMotion(0, 0, notches * kWheelNotch);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
            SetMouseButton(ButtonIndex(event->button.button), true);
            break;
        case SDL_MOUSEBUTTONUP:
            SetMouseButton(ButtonIndex(event->button.button), false);
            break;
        default:
            break;
    }
    return 1;
}

}  // namespace

void SdlWatchMouse() {
    static bool watching = false;
    if (watching) return;
    SDL_AddEventWatch(Watch, nullptr);
    watching = true;
}

void SdlAddKeysDown(BYTE keys[256]) {
    int count = 0;
    const Uint8* down = SDL_GetKeyboardState(&count);
    for (int scancode = 0; scancode < count; ++scancode) {
        if (!down[scancode]) continue;
        if (BYTE dik = DikFromScancode(scancode)) keys[dik] = 0x80;
    }
}

void SdlCursorInWindow(const Window& window, POINT& cursor) {
    SDL_Window* native = SdlWindowOf(window.native);
    if (native == nullptr) return;
    int x = 0, y = 0;
    if (SDL_GetMouseFocus() == native) {
        // Over the window SDL follows the pointer from the window's own events.
        SDL_GetMouseState(&x, &y);
    } else {
        int windowX = 0, windowY = 0;
        SDL_GetGlobalMouseState(&x, &y);
        SDL_GetWindowPosition(native, &windowX, &windowY);
        x -= windowX;
        y -= windowY;
    }
    cursor = {x, y};
}

}  // namespace platform
