// Cursors, icons and stock objects. A cursor loaded from a .cur file can replace
// the normal arrow on the engine's windows; restoring brings the default back.
// Nothing outside the program's own windows changes.
#include <fstream>
#include <iterator>
#include <memory>

#include "core/handle_table.h"
#include "core/text.h"
#include "core/trace.h"
#include "cursor/cursor_file.h"
#include "host/host.h"
#include "win32.h"

namespace platform {
namespace {

struct LoadedCursor {
    CursorImage image;
    std::string file;  // where it came from, for the trace
};

HandleTable<HCURSOR, LoadedCursor> cursors(0x2000);

// The stock objects are fixed handles that name nothing to be freed.
HCURSOR const kArrowCursor = reinterpret_cast<HCURSOR>(0x100);
HICON const kApplicationIcon = reinterpret_cast<HICON>(0x104);
HGDIOBJ const kNullBrush = reinterpret_cast<HGDIOBJ>(0x108);

}  // namespace
}  // namespace platform

using namespace platform;

HCURSOR LoadCursorFromFileW(LPCWSTR fileName) {
    if (fileName == nullptr) return nullptr;
    std::string path = WidePathToNative(fileName);
    std::ifstream in(path, std::ios::binary);
    if (!in) return nullptr;
    std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::optional<CursorImage> image = ParseCursorFile(bytes);
    if (!image) return nullptr;
    return cursors.Add(std::make_unique<LoadedCursor>(LoadedCursor{std::move(*image), path}));
}

HCURSOR LoadCursorW(HINSTANCE instance, LPCWSTR name) {
    return instance == nullptr && name == IDC_ARROW ? kArrowCursor : nullptr;
}

HICON LoadIconW(HINSTANCE instance, LPCWSTR name) {
    return instance == nullptr && name == IDI_APPLICATION ? kApplicationIcon : nullptr;
}

HGDIOBJ GetStockObject(int object) {
    return object == NULL_BRUSH ? kNullBrush : nullptr;
}

BOOL DestroyCursor(HCURSOR cursor) {
    return cursors.Take(cursor) ? TRUE : FALSE;
}

// The system takes the cursor over: its handle is used up.
BOOL SetSystemCursor(HCURSOR handle, DWORD id) {
    LoadedCursor* cursor = cursors.Find(handle);
    if (cursor == nullptr || id != OCR_NORMAL) return FALSE;
    const CursorImage& image = cursor->image;
    CurrentHost().setCursor(image.width, image.height, image.hotspotX, image.hotspotY,
                            image.rgba.data());
    Trace("cursor set " + cursor->file);
    DestroyCursor(handle);
    return TRUE;
}

BOOL SystemParametersInfoW(UINT action, UINT, void*, UINT) {
    if (action != SPI_SETCURSORS) return FALSE;
    // Nothing to restore before a host was chosen (a program that made no
    // window): starting a display only for this would be wasted, and noisy.
    if (HostChosen()) CurrentHost().restoreCursor();
    Trace("cursor restore");
    return TRUE;
}
