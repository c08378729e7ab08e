// The message box, debug output, rectangles, sleeping and the millisecond clock.
#include <algorithm>
#include <cstring>
#include <string_view>

#include "core/clock.h"
#include "core/text.h"
#include "core/trace.h"
#include "core/warning.h"
#include "host/host.h"
#include "win32.h"

using namespace platform;

// The text goes to the trace and to the host; the window, style and buttons are ignored, and the
// answer is always IDOK.
int MessageBoxW(HWND, LPCWSTR text, LPCWSTR caption, UINT) {
    std::string message = WideToUtf8(text);
    Trace("messagebox " + message);
    // Without a caption the system's own one is shown.
    CurrentHost().showMessageBox(message, caption ? WideToUtf8(caption) : std::string("Error"));
    return IDOK;
}

// Trailing newlines and carriage returns are cut so the text is traced and warned as one line.
void OutputDebugStringW(LPCWSTR text) {
    std::string line = WideToUtf8(text);
    while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
    Trace(line);
    Warn(line);
}

// Only UTF-8 converts; any other code page, null or empty text, or a length below -1 gives 0. A
// capacity of 0 only asks for the count needed. Too small a buffer, or a null one, gives 0 and is
// left unwritten.
int MultiByteToWideChar(UINT codePage, DWORD, const char* text, int bytes, LPWSTR out,
                        int capacity) {
    if (codePage != CP_UTF8 || text == nullptr || bytes == 0 || bytes < -1 || capacity < 0)
        return 0;
    // A length of -1 takes the terminating null too, so "ab" views 3 bytes and needs 3 wide
    // characters, the last of them null.
    const std::string_view utf8(text, bytes == -1 ? std::strlen(text) + 1 : size_t(bytes));
    const std::wstring wide = Utf8ToWide(utf8);
    const int needed = static_cast<int>(wide.size());
    if (capacity == 0) return needed;
    if (out == nullptr || capacity < needed) return 0;
    std::copy(wide.begin(), wide.end(), out);
    return needed;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) return FALSE;
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

void Sleep(DWORD milliseconds) {
    ClockSleep(milliseconds);
}

DWORD timeGetTime() {
    return ProgramClockNow();
}
