/*
 * Keeps a mutex-guarded list of X ids for windows the server no longer has. The list is filled
 * from Xlib's BadWindow and BadDrawable errors, caught by a handler installed over the previous
 * one, and from the DestroyNotify events SDL passes on. Other errors go to the previous handler.
 * The host asks about each SDL window by its X id, and a listed id is removed when found.
 */
#include "host/sdl/x11_window_loss.h"

#include <SDL_syswm.h>

#include <algorithm>
#include <mutex>
#include <vector>

namespace platform {
namespace {

XErrorHandler previousHandler = nullptr;
std::mutex lostLock;
std::vector<::Window> lost;  // X ids of windows the server no longer has

void NoteLost(::Window id) {
    std::lock_guard<std::mutex> guard(lostLock);
    // Duplicates are skipped: an error and a DestroyNotify for the same window leave one entry,
    // which one take clears.
    if (std::find(lost.begin(), lost.end(), id) == lost.end()) lost.push_back(id);
}

int OnXError(Display* display, XErrorEvent* error) {
    if (error->error_code == BadWindow || error->error_code == BadDrawable) {
        NoteLost(error->resourceid);
        return 0;
    }
    return previousHandler ? previousHandler(display, error) : 0;
}

bool IsX11() {
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver && SDL_strcmp(driver, "x11") == 0;
}

}  // namespace

void WatchX11WindowLoss() {
    if (!IsX11()) return;
    previousHandler = XSetErrorHandler(OnXError);
    SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoteX11Event(const SDL_SysWMmsg& message) {
    if (message.subsystem == SDL_SYSWM_X11 && message.msg.x11.event.type == DestroyNotify) {
        NoteLost(message.msg.x11.event.xdestroywindow.window);
    }
}

bool TakeX11WindowLoss(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return false;
    std::lock_guard<std::mutex> guard(lostLock);
    auto it = std::find(lost.begin(), lost.end(), info.info.x11.window);
    if (it == lost.end()) return false;
    lost.erase(it);
    return true;
}

}  // namespace platform
