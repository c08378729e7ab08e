// The platform's windows: what an HWND stands for, and the registry of live ones.
#pragma once

#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "win32.h"

namespace platform {

struct NativeWindow;

struct Window {
    HWND handle = nullptr;
    std::wstring className;
    std::wstring title;
    WNDPROC proc = nullptr;
    DWORD style = 0;
    HWND owner = nullptr;
    RECT rect{};  // outer rectangle, screen coordinates
    int clientWidth = 0;
    int clientHeight = 0;
    bool visible = false;
    bool invalid = false;  // needs WM_PAINT
    std::thread::id thread;
    bool dialog = false;             // one of the platform's dialogs, which the host shows as such
    NativeWindow* native = nullptr;  // the host's real window, if it has one
    // Called as the window goes away, for example by a device drawing into it.
    std::vector<std::function<void()>> onDestroy;
};

// The live window a handle names, or null: a stale or invented handle names none.
Window* FindWindow(HWND handle);
// The window the host closes on a user's request: the first live top-level one.
Window* MainWindow();
// Closes the main window as its close box does (WM_CLOSE), or ends the
// thread's loop (WM_QUIT) when there is none. Recorded, under ZOLT_RECORD, for
// the next tick.
void CloseAsUser();
// A visible window of this thread that needs painting (of filter, when given).
Window* WindowNeedingPaint(HWND filter);
// The window whose real window this is.
Window* FindNativeWindow(const NativeWindow* native);
// Registers the class of the platform's dialogs (see Window::dialog).
ATOM RegisterDialogWindowClass(const WNDCLASSEXW& record);

// Keyboard focus. Moving it posts WM_KILLFOCUS to the old and WM_SETFOCUS to the new window.
HWND FocusedWindow();
void MoveFocus(HWND window);
// The user gives the main window the focus, or takes it away; recorded, under
// ZOLT_RECORD, for the next tick.
void FocusAsUser(bool focused);

// The border the client area lies in: 8 pixels each side, a 31-pixel caption and top.
constexpr int kFrameLeft = 8;
constexpr int kFrameTop = 31;
constexpr int kFrameWidth = 16;
constexpr int kFrameHeight = 39;

}  // namespace platform
