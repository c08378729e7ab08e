// What the SDL host's files share: its native window is an SDL window.
#pragma once

#include <SDL.h>

#include "host/host.h"

namespace platform {

inline SDL_Window* SdlWindowOf(NativeWindow* native) {
    return reinterpret_cast<SDL_Window*>(native);
}

inline NativeWindow* NativeOf(SDL_Window* window) {
    return reinterpret_cast<NativeWindow*>(window);
}

}  // namespace platform
