/*
 * Creates the single application window, centred on the primary screen, and keeps a chosen cursor
 * file installed as the system's normal cursor while that window has focus. CreateAppWindow fills
 * the engine's window class and stores the requested sizes, the cursor file and the window in the
 * global engine state. It leaves the window hidden until InitResources shows it. EngineWindowProc
 * restores the system's cursors when the window loses focus and installs the file again when it
 * regains it.
 */
#include "core/app_window.h"

#include "core/engine_state.h"
#include "resources/missing_names.h"
#include "zolt.h"

namespace {

// SetSystemCursor replaces the normal arrow system-wide, not only over this window. A file that
// will not load is reported once by name.
void InstallCursorFrom(const wchar_t* file) {
    if (HCURSOR cursor = LoadCursorFromFileW(file))
        SetSystemCursor(cursor, OCR_NORMAL);
    else
        ReportMissing(file, L"no cursor file that can be read in " + CurrentFolderName());
}

// The outer rectangle of a window of the requested size on a screen of sw x sh.
// Wider arithmetic keeps extreme requests from overflowing.
RECT Placement(int32_t width, int32_t height, int32_t sw, int32_t sh) {
    // Screen 1920 x 1080, request 800 x 600: x 560, y 240, width 800, height 600. A request 2000
    // wide gives x 0 and width 1920; a request 1200 high gives y 0 and height 1050.
    int64_t x = sw > width ? (int64_t{sw} - width) / 2 : 0;
    int64_t y = sh > height ? (int64_t{sh} - height) / 2 : 0;
    int64_t w = sw > width ? width : sw;
    // The height is kept when the screen is taller than the request less 30.
    int64_t h = int64_t{sh} > int64_t{height} - 30 ? height : int64_t{sh} - 30;
    // right and bottom carry the width and height, which CreateWindowExW takes as sizes.
    return RECT{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(w),
                static_cast<LONG>(h)};
}

}  // namespace

void CreateAppWindow(int32_t width, int32_t height, const wchar_t* cursorFile, HINSTANCE instance,
                     const wchar_t* title) {
    engine.requestedWidth = width;
    engine.requestedHeight = height;
    if (cursorFile) {
        // Stored as a copy, so the focus handler can install it again after the caller's string is
        // gone.
        engine.cursorFile = std::wstring(cursorFile);
        InstallCursorFrom(engine.cursorFile->c_str());
    }
    engine.instance = instance;

    WNDCLASSEXW& wc = engine.windowClass;
    wc.cbSize = sizeof(WNDCLASSEXW);
    wc.style = CS_HREDRAW | CS_VREDRAW;
    wc.lpfnWndProc = EngineWindowProc;
    wc.cbClsExtra = 0;
    wc.cbWndExtra = 0;
    wc.hInstance = instance;
    wc.hIcon = LoadIconW(nullptr, IDI_APPLICATION);
    wc.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    // A null brush keeps Windows from painting a background over the frame.
    wc.hbrBackground = static_cast<HBRUSH>(GetStockObject(NULL_BRUSH));
    wc.lpszMenuName = nullptr;
    wc.lpszClassName = L"windowsclass";
    wc.hIconSm = LoadIconW(nullptr, IDI_APPLICATION);
    RegisterClassExW(&wc);

    int32_t sw = GetSystemMetrics(SM_CXSCREEN);
    int32_t sh = GetSystemMetrics(SM_CYSCREEN);
    RECT r = Placement(width, height, sw, sh);
    // Without WS_VISIBLE the window starts hidden; the style has no sizing border and no maximise
    // box.
    engine.window =
        CreateWindowExW(0, L"windowsclass", title, WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU,
                        r.left, r.top, r.right, r.bottom, nullptr, nullptr, instance, nullptr);
    // Clears the message so the frame loop's WM_QUIT test starts from an empty one.
    engine.message = MSG{};
}

LRESULT EngineWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
        case WM_DESTROY:
            PostQuitMessage(0);
            return 0;
        case WM_SETFOCUS:
            if (engine.cursorFile) InstallCursorFrom(engine.cursorFile->c_str());
            break;
        case WM_KILLFOCUS:
            // Reloading the system cursors undoes SetSystemCursor while another window has focus.
            SystemParametersInfoW(SPI_SETCURSORS, 0, nullptr, SPIF_SENDCHANGE);
            break;
        case WM_PAINT:
            // Validating stops repeated WM_PAINT messages; the frame loop does the drawing.
            ValidateRect(window, nullptr);
            break;
        default:
            break;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Installs the file without storing it, so the next focus gain puts back the file given to
// CreateAppWindow, if any.
void SetCursor(const wchar_t* file) {
    InstallCursorFrom(file);
}
