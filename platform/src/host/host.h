// The host the program's windows live in: a real display (host/sdl/), or none
// (host/headless_host.cpp). Each host is one table of the functions below; the
// platform's modules reach the host only through CurrentHost(), chosen once at
// first need from ZOLT_VIDEO and the display (host/choose_host.cpp).
#pragma once

#include <cstdint>
#include <string>

#include "wintypes.h"

namespace platform {

struct Window;
struct Dialog;
// A host's own window and dialog view; only their host knows what they are.
struct NativeWindow;
struct DialogView;

struct Host {
    const char* name;
    // Starts the host; false, with the reason, when it cannot run here.
    bool (*start)(std::string& reason);
    void (*screenSize)(int& width, int& height);

    // Real windows: null where the host has none. A window is made hidden.
    NativeWindow* (*createWindow)(const Window& window);
    void (*showWindow)(NativeWindow* native, bool show);
    void (*destroyWindow)(NativeWindow* native);
    // Turns the host's pending events into messages and focus changes.
    void (*pumpEvents)();
    // The message queue is empty and an idle pass begins: a host that shares
    // its thread with others (a web page's) gives it up here until the next frame.
    void (*idle)();

    // Input as the input devices poll it, beside what the script set in HostInput().
    void (*startInput)();                    // as an input device is created
    void (*addKeysDown)(uint8_t keys[256]);  // marks the keys the host holds down
    void (*mouseTaken)();                    // after a poll of the mouse
    // The pointer in the window's client coordinates; unchanged when the host does not know it.
    void (*cursorInWindow)(const Window& window, POINT& cursor);

    void (*showMessageBox)(const std::string& text, const std::string& caption);
    // A cursor image: RGBA pixels, rows top to bottom, with its hot spot.
    void (*setCursor)(int width, int height, int hotX, int hotY, const uint8_t* rgba);
    void (*restoreCursor)();

    // A dialog shown at screen position x, y; null where the host shows none.
    DialogView* (*openDialog)(const Dialog& dialog, int x, int y);
    void (*drawDialog)(DialogView* view, const Dialog& dialog);
    void (*closeDialog)(DialogView* view);
};

extern const Host kHeadlessHost;
extern const Host kSdlHost;
extern const Host kWebHost;

const Host& CurrentHost();
// Whether a host has been chosen yet: nothing needs undoing before.
bool HostChosen();

}  // namespace platform
