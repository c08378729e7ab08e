// Windows destroyed by another X client (`xdotool windowclose`, a crashed
// window manager). The X server then answers our requests on such a window
// with errors, which Xlib's default handler turns into exit(1); here they are
// noted instead, and the host closes the window as its close box would.
#pragma once

#include <SDL.h>

namespace platform {

// After SDL's video has started: takes Xlib's errors on vanished windows.
// Does nothing when SDL does not draw through X11.
void WatchX11WindowLoss();
// Notes a raw window-system event SDL passed on (its "destroyed" notice).
void NoteX11Event(const SDL_SysWMmsg& message);
// True once for a window the X server no longer has.
bool TakeX11WindowLoss(SDL_Window* window);

}  // namespace platform
