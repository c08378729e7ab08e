// CreateDialogParamW and its controls. The dialog is a window of its own, owned
// by the given owner: state and trace lines, which the host may also show.
#include "win32/dialog.h"

#include <algorithm>
#include <map>
#include <memory>

#include "core/trace.h"
#include "modules/resources.h"
#include "win32/dialog_template.h"
#include "host/host.h"
#include "win32_modules.h"

namespace platform {
namespace {

constexpr WORD kStaticClass = 0x0082;
const wchar_t* const kDialogClass = L"#32770";

// Owns each dialog's data, keyed by its window; the window's destroy callback erases the entry.
std::map<HWND, std::unique_ptr<Dialog>> dialogs;

struct DialogProcedure {
    DLGPROC procedure = nullptr;
};
// Kept apart from dialogs and filled only after CreateWindowExW returns, so messages sent while
// the window is being created reach DefWindowProcW alone.
std::map<HWND, DialogProcedure> procedures;

// A procedure returning nonzero has handled the message and the result is TRUE; otherwise default
// processing follows.
LRESULT DialogWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto it = procedures.find(window);
    if (it != procedures.end() && it->second.procedure &&
        it->second.procedure(window, message, wParam, lParam)) {
        return TRUE;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

void RegisterDialogClass() {
    // If registration fails the flag stays false and the next dialog tries again.
    static bool registered = false;
    if (registered) return;
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof wc;
    wc.lpfnWndProc = DialogWindowProc;
    wc.lpszClassName = kDialogClass;
    registered = RegisterDialogWindowClass(wc) != 0;
}

// Dialog units to pixels, each part truncated: cx = 200 and cy = 100 give 500 x 237 pixels.
RECT ToPixels(int x, int y, int cx, int cy) {
    int left = x * kDialogBaseX / 4, top = y * kDialogBaseY / 8;
    return RECT{left, top, left + cx * kDialogBaseX / 4, top + cy * kDialogBaseY / 8};
}

Dialog* FindDialog(HWND window) {
    auto it = dialogs.find(window);
    return it == dialogs.end() ? nullptr : it->second.get();
}

std::optional<DialogTemplate> LoadTemplate(HMODULE module, LPCWSTR name) {
    return ParseDialogTemplate(ResourceBytes(module, name, RT_DIALOG));
}

}  // namespace
}  // namespace platform

using namespace platform;

HWND CreateDialogParamW(HINSTANCE module, LPCWSTR templateName, HWND owner, DLGPROC procedure,
                        LPARAM) {
    std::optional<DialogTemplate> dialogTemplate = LoadTemplate(module, templateName);
    if (!dialogTemplate) return nullptr;
    RegisterDialogClass();

    auto dialog = std::make_unique<Dialog>();
    dialog->module = module;
    // Placed at 0, 0 so right and bottom are the dialog's width and height.
    RECT size = ToPixels(0, 0, dialogTemplate->cx, dialogTemplate->cy);
    dialog->width = size.right;
    dialog->height = size.bottom;
    for (const DialogItemTemplate& item : dialogTemplate->items) {
        if (item.classOrdinal != kStaticClass) continue;  // only static controls are shown
        DialogControl control;
        control.id = static_cast<int>(item.id);
        control.style = item.style;
        control.exStyle = item.exStyle;
        control.rect = ToPixels(item.x, item.y, item.cx, item.cy);
        // The low five style bits give the static control's type; a bitmap control keeps the
        // template's title ordinal as its resource number, any other control its title text.
        if ((item.style & 0x1F) == SS_BITMAP)
            control.bitmap = item.titleOrdinal;
        else
            control.text = item.title;
        dialog->controls.push_back(std::move(control));
    }

    int x = dialogTemplate->x, y = dialogTemplate->y;
    // DS_CENTER replaces the template position: a 500 x 237 dialog on a 1280 x 720 screen goes to
    // 390, 241.
    if (dialogTemplate->style & DS_CENTER) {
        int sw, sh;
        CurrentHost().screenSize(sw, sh);
        x = (sw - dialog->width) / 2;
        y = (sh - dialog->height) / 2;
    }
    // Created hidden even when the template asks for visible, so the dialog is in both maps and
    // has its destroy callback before it is shown.
    DWORD style = dialogTemplate->style & ~WS_VISIBLE;
    HWND window = CreateWindowExW(dialogTemplate->exStyle, kDialogClass,
                                  dialogTemplate->caption.c_str(), style, x, y, dialog->width,
                                  dialog->height, owner, nullptr, module, nullptr);
    if (window == nullptr) return nullptr;
    procedures[window] = DialogProcedure{procedure};
    dialog->window = window;
    // Taken before the move; the Dialog stays where it is, since only the owning pointer moves
    // into the map.
    Dialog& made = *dialog;
    dialogs[window] = std::move(dialog);
    // Runs when the window is destroyed: closes the host view if one was opened, then drops the
    // dialog and its procedure.
    FindWindow(window)->onDestroy.push_back([window] {
        Dialog* gone = FindDialog(window);
        if (gone && gone->view) CurrentHost().closeDialog(gone->view);
        Trace("dialog close");
        dialogs.erase(window);
        procedures.erase(window);
    });
    Trace("dialog open");
    if (dialogTemplate->style & WS_VISIBLE) {
        ShowWindow(window, SW_SHOW);
        // Only a visible dialog gets a host view; a hidden one keeps view null, so later item
        // changes are not drawn.
        made.view = CurrentHost().openDialog(made, x, y);
    }
    return window;
}

// Changes only the first control with the id; FALSE when the window is no dialog or no control
// matches.
BOOL SetDlgItemInt(HWND window, int item, UINT value, BOOL isSigned) {
    Dialog* dialog = FindDialog(window);
    if (dialog == nullptr) return FALSE;
    for (DialogControl& control : dialog->controls) {
        if (control.id != item) continue;
        // With isSigned the bits read as int32_t, so 0xFFFFFFFF shows as -1 rather than
        // 4294967295; the digits are ASCII, so widening them char by char is exact.
        std::string digits =
            isSigned ? std::to_string(static_cast<int32_t>(value)) : std::to_string(value);
        control.text = std::wstring(digits.begin(), digits.end());
        Trace("dialog item " + std::to_string(item) + " " + digits);
        if (dialog->view) CurrentHost().drawDialog(dialog->view, *dialog);
        return TRUE;
    }
    return FALSE;
}
