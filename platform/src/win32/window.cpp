// Window classes and windows, with the Windows semantics the engine relies on.
#include "win32/window.h"

#include <algorithm>
#include <memory>
#include <sstream>

#include "core/clock.h"
#include "core/handle_table.h"
#include "core/recording.h"
#include "core/text.h"
#include "core/trace.h"
#include "host/host.h"

namespace platform {
namespace {

// A registered class: a copy of the caller's record, its name kept apart, the atom returned for
// it, and whether the platform's dialogs use it.
struct WindowClass {
    WNDCLASSEXW record{};
    std::wstring name;
    ATOM atom = 0;
    bool dialog = false;
};

// Classes in registration order; nothing here removes one, so an atom's index stays valid.
std::vector<WindowClass> classes;
HandleTable<HWND, Window> windows(0x1000);
// The focused handle or null; DestroyWindow and hiding clear it before that window goes.
HWND focus = nullptr;

// An integer-resource name is matched against atoms and any other against names; a null name finds
// nothing.
const WindowClass* FindClass(LPCWSTR name) {
    if (name == nullptr) return nullptr;
    for (const WindowClass& c : classes) {
        if (IS_INTRESOURCE(name) ? c.atom == reinterpret_cast<ULONG_PTR>(name) : c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// The frame is subtracted only when every WS_CAPTION bit is set, and each side is clamped at 0.
// For example, an 800 x 600 captioned window has a 784 x 561 client area, and a 10 x 10 one has 0
// x 0.
void ClientSizeFor(Window& window) {
    int frameW = (window.style & WS_CAPTION) == WS_CAPTION ? kFrameWidth : 0;
    int frameH = (window.style & WS_CAPTION) == WS_CAPTION ? kFrameHeight : 0;
    window.clientWidth =
        std::max(0, static_cast<int>(window.rect.right - window.rect.left) - frameW);
    window.clientHeight =
        std::max(0, static_cast<int>(window.rect.bottom - window.rect.top) - frameH);
}

}  // namespace

Window* FindWindow(HWND handle) {
    return windows.Find(handle);
}

// The first window in table order that has no owner and is not a child.
Window* MainWindow() {
    for (auto& [id, window] : windows) {
        if (window->owner == nullptr && !(window->style & WS_CHILD)) return window.get();
    }
    return nullptr;
}

// The close is recorded for the next tick. WM_CLOSE is posted, not sent, so it arrives through the
// main window's message loop.
void CloseAsUser() {
    Record(CurrentTick() + 1, "close");
    if (Window* main = MainWindow())
        PostMessageW(main->handle, WM_CLOSE, 0, 0);
    else
        PostQuitMessage(0);
}

// Only visible, invalid windows of the calling thread qualify; a null filter takes any of them,
// and the first in table order wins.
Window* WindowNeedingPaint(HWND filter) {
    for (auto& [id, window] : windows) {
        if (window->visible && window->invalid && window->thread == std::this_thread::get_id() &&
            (filter == nullptr || filter == window->handle)) {
            return window.get();
        }
    }
    return nullptr;
}

// Dialogs keep a null native pointer, and a null argument returns at once, so a dialog never
// matches.
Window* FindNativeWindow(const NativeWindow* native) {
    if (native == nullptr) return nullptr;
    for (auto& [id, window] : windows) {
        if (window->native == native) return window.get();
    }
    return nullptr;
}

HWND FocusedWindow() {
    return focus;
}

// The focus changes before either message is sent, so both handlers already see the new focus.
// Each message goes only to a live window: moving away from a destroyed handle sends WM_SETFOCUS
// alone.
void MoveFocus(HWND window) {
    if (window == focus) return;
    HWND old = focus;
    focus = window;
    if (FindWindow(old)) SendMessageW(old, WM_KILLFOCUS, reinterpret_cast<WPARAM>(window), 0);
    if (FindWindow(window)) SendMessageW(window, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
}

// Focusing in targets the main window and does nothing without one; focusing out moves the focus
// to null. Nothing is recorded when the focus is already there.
void FocusAsUser(bool focused) {
    Window* main = MainWindow();
    if (focused && main == nullptr) return;
    HWND target = focused ? main->handle : nullptr;
    if (target == focus) return;
    Record(CurrentTick() + 1, focused ? "focus in" : "focus out");
    MoveFocus(target);
}

}  // namespace platform

using namespace platform;

// Refuses a null record, a wrong cbSize, a missing procedure, a missing or atom-form name, and a
// name already taken.
ATOM RegisterClassExW(const WNDCLASSEXW* record) {
    if (record == nullptr || record->cbSize != sizeof(WNDCLASSEXW) ||
        record->lpfnWndProc == nullptr || record->lpszClassName == nullptr ||
        IS_INTRESOURCE(record->lpszClassName) || FindClass(record->lpszClassName)) {
        return 0;
    }
    WindowClass c;
    c.record = *record;
    c.name = record->lpszClassName;
    c.record.lpszClassName = nullptr;  // the copy in name is the one kept
    // Atoms count up from 0xC000 in registration order; the third class registered gets 0xC002.
    c.atom = static_cast<ATOM>(0xC000 + classes.size());
    classes.push_back(std::move(c));
    return classes.back().atom;
}

namespace platform {

ATOM RegisterDialogWindowClass(const WNDCLASSEXW& record) {
    ATOM atom = RegisterClassExW(&record);
    // The class just appended by RegisterClassExW is the last one, so back() is that class.
    if (atom) classes.back().dialog = true;
    return atom;
}

}  // namespace platform

// The extended style, menu, instance and creation parameter are ignored; the class and any parent
// must be live.
HWND CreateWindowExW(DWORD, LPCWSTR className, LPCWSTR title, DWORD style, int x, int y, int width,
                     int height, HWND parent, HMENU, HINSTANCE, void*) {
    const WindowClass* windowClass = FindClass(className);
    if (windowClass == nullptr) return nullptr;
    if (parent != nullptr && FindWindow(parent) == nullptr) return nullptr;

    auto window = std::make_unique<Window>();
    window->className = windowClass->name;
    window->title = title ? title : L"";
    window->proc = windowClass->record.lpfnWndProc;
    // WS_VISIBLE is held back, so the window is shown only after WM_CREATE succeeds, through
    // ShowWindow, which sends WM_SHOWWINDOW and moves the focus.
    window->style = style & ~WS_VISIBLE;
    window->owner = parent;
    window->dialog = windowClass->dialog;
    // Negative sizes become 0, so the rectangle never turns inside out.
    width = std::max(0, width);
    height = std::max(0, height);
    window->rect = {x, y, x + width, y + height};
    ClientSizeFor(*window);
    window->thread = std::this_thread::get_id();
    // The reference is taken before ownership moves into the table; the Window object itself does
    // not move, so created stays valid.
    Window& created = *window;
    HWND handle = windows.Add(std::move(window));
    // The handle is known only once the table has assigned it.
    created.handle = handle;

    // Dialogs get neither this trace line nor a host window.
    if (TraceEnabled() && !created.dialog) {
        std::ostringstream line;
        line << "window " << x << " " << y << " " << width << " " << height << " client "
             << created.clientWidth << " " << created.clientHeight;
        Trace(line.str());
    }
    if (!created.dialog) created.native = CurrentHost().createWindow(created);
    // A WM_CREATE result of -1 cancels creation: the window is destroyed, receiving WM_DESTROY,
    // and null is returned.
    if (created.proc(handle, WM_CREATE, 0, 0) == -1) {
        DestroyWindow(handle);
        return nullptr;
    }
    if (style & WS_VISIBLE) ShowWindow(handle, SW_SHOW);
    return handle;
}

// Only the creating thread may destroy a window. Owned handles are collected first because
// destroying them changes the table being walked.
BOOL DestroyWindow(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr || window->thread != std::this_thread::get_id()) return FALSE;
    // Owned windows go first, as their owner disappears.
    std::vector<HWND> owned;
    for (auto& [id, other] : windows) {
        if (other->owner == handle) owned.push_back(other->handle);
    }
    // Each destruction recurses, so a chain of owned windows goes deepest first.
    for (HWND h : owned) DestroyWindow(h);
    // The focus is cleared while the window is still live, so it still receives WM_KILLFOCUS.
    if (focus == handle) MoveFocus(nullptr);

    // Take the window out of the registry first, so nothing reaches it while it goes.
    std::unique_ptr<Window> dying = windows.Take(handle);
    // The handle is already gone from the table, so FindWindow on it returns null inside the
    // procedure and in the hooks.
    dying->proc(handle, WM_DESTROY, 0, 0);
    for (auto& hook : dying->onDestroy) hook();
    CurrentHost().destroyWindow(dying->native);
    return TRUE;
}

// Every command except SW_HIDE shows the window. The result is the earlier visibility, and when
// that does not change nothing is sent. Showing marks the window invalid, so its first paint
// follows.
BOOL ShowWindow(HWND handle, int command) {
    Window* window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    BOOL wasVisible = window->visible;
    bool show = command != SW_HIDE;
    if (show == static_cast<bool>(wasVisible)) return wasVisible;

    window->visible = show;
    window->invalid = show;
    CurrentHost().showWindow(window->native, show);
    if (show && !window->dialog) Trace("show");
    SendMessageW(handle, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
    // A top-level window that appears is activated and takes the keyboard focus.
    if (show && window->owner == nullptr) MoveFocus(handle);
    if (!show && focus == handle) MoveFocus(nullptr);
    return wasVisible;
}

BOOL UpdateWindow(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    // WM_PAINT is sent at once, and only when the window is visible and invalid.
    if (window->visible && window->invalid) SendMessageW(handle, WM_PAINT, 0, 0);
    return TRUE;
}

// The rectangle and erase flag are ignored: any call marks the whole client area.
BOOL InvalidateRect(HWND handle, const RECT*, BOOL) {
    Window* window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    window->invalid = true;
    return TRUE;
}

BOOL ValidateRect(HWND handle, const RECT* rect) {
    Window* window = FindWindow(handle);
    if (window == nullptr) return FALSE;
    // Only the whole client area is tracked: a partial rectangle leaves it invalid.
    if (rect == nullptr ||
        (rect->left <= 0 && rect->top <= 0 && rect->right >= window->clientWidth &&
         rect->bottom >= window->clientHeight)) {
        // With a 784 x 561 client area, {0, 0, 784, 561} validates it and {0, 0, 100, 100} does
        // not.
        window->invalid = false;
    }
    return TRUE;
}

BOOL GetClientRect(HWND handle, RECT* rect) {
    Window* window = FindWindow(handle);
    if (window == nullptr || rect == nullptr) return FALSE;
    *rect = {0, 0, window->clientWidth, window->clientHeight};
    return TRUE;
}

// Only the screen width and height are known; any other metric reads 0.
int GetSystemMetrics(int index) {
    int width, height;
    CurrentHost().screenSize(width, height);
    if (index == SM_CXSCREEN) return width;
    if (index == SM_CYSCREEN) return height;
    return 0;
}

// WM_CLOSE destroys the window and WM_PAINT validates it, so unpainted windows stop being found;
// everything else returns 0 with no effect.
LRESULT DefWindowProcW(HWND handle, UINT message, WPARAM, LPARAM) {
    switch (message) {
        case WM_CLOSE:
            DestroyWindow(handle);
            return 0;
        case WM_PAINT:
            ValidateRect(handle, nullptr);
            return 0;
        default:
            return 0;
    }
}
