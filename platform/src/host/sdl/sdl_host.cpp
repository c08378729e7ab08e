// The SDL host: real windows on a display, their events, the message box, the
// cursor, and through its other files the input (sdl_input.cpp) and dialogs
// (sdl_dialog.cpp).
#include "host/sdl/sdl_host.h"

#include <algorithm>

#include "core/device_condition.h"
#include "core/stop_signals.h"
#include "core/text.h"
#include "host/mouse_buttons.h"
#include "host/sdl/sdl_dialog.h"
#include "host/sdl/sdl_input.h"
#include "host/sdl/x11_window_loss.h"
#include "win32/window.h"

namespace platform {
namespace {

// The cursor this host made and last set; kept so the cursor it replaces can be freed once SDL has
// switched away from it.
SDL_Cursor* customCursor = nullptr;

// Stop signals are caught before SDL starts, and the hint keeps SDL from installing its own signal
// handlers over them. The "offscreen" and "dummy" drivers start without error but show nothing, so
// they are refused, and video is quit again so a failed start leaves it uninitialized.
bool StartVideo(std::string& reason) {
    CatchStopSignals();
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        reason = SDL_GetError();
        return false;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    std::string name = driver ? driver : "";
    if (name == "offscreen" || name == "dummy") {
        reason = "video driver " + name + " has no display";
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return false;
    }
    // The watch asks SDL which driver is running, so it can only come after video has started.
    WatchX11WindowLoss();
    return true;
}

// The desktop mode of display 0; reported as 0 by 0 when SDL cannot read it.
void ScreenSize(int& width, int& height) {
    SDL_DisplayMode mode;
    if (SDL_GetDesktopDisplayMode(0, &mode) != 0) {
        width = height = 0;
        return;
    }
    width = mode.w;
    height = mode.h;
}

// Placed at the window's rect offset by the frame sizes, and created hidden until ShowNative shows
// it.
NativeWindow* MakeWindow(const Window& window) {
    // SDL has no empty window; a client area of 0 still gets one pixel.
    return NativeOf(SDL_CreateWindow(WideToUtf8(window.title).c_str(),
                                     window.rect.left + kFrameLeft, window.rect.top + kFrameTop,
                                     std::max(1, window.clientWidth),
                                     std::max(1, window.clientHeight), SDL_WINDOW_HIDDEN));
}

// Showing also raises the window to the front; a window record without a real window is ignored.
void ShowNative(NativeWindow* native, bool show) {
    if (native == nullptr) return;
    if (show) {
        SDL_ShowWindow(SdlWindowOf(native));
        SDL_RaiseWindow(SdlWindowOf(native));
    } else {
        SDL_HideWindow(SdlWindowOf(native));
    }
}

void DestroyNative(NativeWindow* native) {
    if (native) SDL_DestroyWindow(SdlWindowOf(native));
}

// Drains SDL's whole queue. Renderer resets are only reported. Window events for SDL windows that
// have no window record are dropped. For the main window, events go through the user-action calls;
// other windows get Win32 messages or focus moves.
void PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_RENDER_DEVICE_RESET || event.type == SDL_RENDER_TARGETS_RESET) {
            ReportRendererReset();
            continue;
        }
        // These events arrive only after WatchX11WindowLoss has enabled them, and they feed its
        // list of lost windows.
        if (event.type == SDL_SYSWMEVENT) NoteX11Event(*event.syswm.msg);
        if (event.type != SDL_WINDOWEVENT) continue;
        Window* window = FindNativeWindow(NativeOf(SDL_GetWindowFromID(event.window.windowID)));
        if (window == nullptr) continue;
        HWND handle = window->handle;
        // What the user does to the main window is recorded (ZOLT_RECORD).
        const bool main = window == MainWindow();
        switch (event.window.event) {
            case SDL_WINDOWEVENT_CLOSE:
                if (main)
                    CloseAsUser();
                else
                    PostMessageW(handle, WM_CLOSE, 0, 0);
                break;
            case SDL_WINDOWEVENT_FOCUS_GAINED:
                if (main)
                    FocusAsUser(true);
                else
                    MoveFocus(handle);
                break;
            case SDL_WINDOWEVENT_FOCUS_LOST:
                // A loss counts only for the window that holds the focus, so a loss reported late
                // cannot take the focus from the window that now has it.
                if (FocusedWindow() != handle) break;
                if (main)
                    FocusAsUser(false);
                else
                    MoveFocus(nullptr);
                break;
            case SDL_WINDOWEVENT_EXPOSED:
                // The whole client area is invalidated without erasing, so the next paint redraws
                // it all.
                InvalidateRect(handle, nullptr, FALSE);
                break;
            default:
                break;
        }
    }
    // A window destroyed from outside goes as if its close box was clicked.
    Window* main = MainWindow();
    // This check runs after the queue is drained. Each loss is taken only once, so it closes the
    // window once. Only the main window is checked here.
    if (main && main->native && TakeX11WindowLoss(SdlWindowOf(main->native))) CloseAsUser();
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
    // With no parent window, the box is tied to no window, and the call waits until it is
    // dismissed.
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_INFORMATION, caption.c_str(), text.c_str(), nullptr);
}

// The surface reads the caller's RGBA rows (width * 4 bytes each). If either step fails, the
// current cursor stays as it is. The new cursor is made current before the old one is freed.
void SetCursorImage(int width, int height, int hotX, int hotY, const uint8_t* rgba) {
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        const_cast<uint8_t*>(rgba), width, height, 32, width * 4, SDL_PIXELFORMAT_RGBA32);
    if (surface == nullptr) return;
    SDL_Cursor* cursor = SDL_CreateColorCursor(surface, hotX, hotY);
    SDL_FreeSurface(surface);
    if (cursor == nullptr) return;
    SDL_SetCursor(cursor);
    if (customCursor) SDL_FreeCursor(customCursor);
    customCursor = cursor;
}

// The default cursor is made current first, so SDL is not left using the freed one.
void RestoreCursor() {
    SDL_SetCursor(SDL_GetDefaultCursor());
    if (customCursor) SDL_FreeCursor(customCursor);
    customCursor = nullptr;
}

}  // namespace

// The table through which the platform reaches this host. Idle does nothing here, and the
// mouse-taken check is the shared MouseButtonsTaken.
const Host kSdlHost = {
    .name = "sdl",
    .start = StartVideo,
    .screenSize = ScreenSize,
    .createWindow = MakeWindow,
    .showWindow = ShowNative,
    .destroyWindow = DestroyNative,
    .pumpEvents = PumpEvents,
    .idle = [] {},
    .startInput = SdlWatchMouse,
    .addKeysDown = SdlAddKeysDown,
    .mouseTaken = MouseButtonsTaken,
    .cursorInWindow = SdlCursorInWindow,
    .showMessageBox = ShowMessageBox,
    .setCursor = SetCursorImage,
    .restoreCursor = RestoreCursor,
    .openDialog = SdlOpenDialog,
    .drawDialog = SdlDrawDialog,
    .closeDialog = SdlCloseDialog,
};

}  // namespace platform
