// The headless host: no display. Windows are the platform's records only, the
// screen size comes from ZOLT_SCREEN, input is what the script sets, and a
// message box is written to standard error.
#include <cstdio>

#include "core/settings.h"
#include "host/host.h"

namespace platform {
namespace {

bool Start(std::string&) {
    return true;
}

void ScreenSize(int& width, int& height) {
    width = GetSettings().screenWidth;
    height = GetSettings().screenHeight;
}

NativeWindow* MakeWindow(const Window&) {
    return nullptr;
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
    std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
}

DialogView* OpenDialog(const Dialog&, int, int) {
    return nullptr;
}

}  // namespace

const Host kHeadlessHost = {
    .name = "headless",
    .start = Start,
    .screenSize = ScreenSize,
    .createWindow = MakeWindow,
    .showWindow = [](NativeWindow*, bool) {},
    .destroyWindow = [](NativeWindow*) {},
    .pumpEvents = [] {},
    .idle = [] {},
    .startInput = [] {},
    .addKeysDown = [](uint8_t*) {},
    .mouseTaken = [] {},
    .cursorInWindow = [](const Window&, POINT&) {},
    .showMessageBox = ShowMessageBox,
    .setCursor = [](int, int, int, int, const uint8_t*) {},
    .restoreCursor = [] {},
    .openDialog = OpenDialog,
    .drawDialog = [](DialogView*, const Dialog&) {},
    .closeDialog = [](DialogView*) {},
};

}  // namespace platform
