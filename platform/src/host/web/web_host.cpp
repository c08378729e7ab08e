// The web host: the page's canvas (id "canvas") is the program's one real
// window, the browser's events its input (web_input.cpp). The program keeps its
// blocking message loop: on each idle pass it gives the page's thread back to
// the browser until the next animation frame (Asyncify unwinds and resumes it).
#include <emscripten.h>

#include "core/settings.h"
#include "core/text.h"
#include "host/mouse_buttons.h"
#include "host/web/web_host.h"
#include "win32/window.h"

namespace platform {

// The canvas, as the window it stands for sees it.
struct NativeWindow {
    int width = 0;
    int height = 0;
};

namespace {

NativeWindow canvas;
bool canvasTaken = false;

// clang-format off
EM_JS(void, SizeCanvas, (int width, int height), {
    const canvas = document.getElementById('canvas');
    if (!canvas) return;
    canvas.width = width;
    canvas.height = height;
    canvas.style.width = width + 'px';
    canvas.style.height = height + 'px';
});

EM_JS(void, ShowCanvas, (bool show, const char* title), {
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.style.visibility = show ? 'visible' : 'hidden';
    if (show && title) document.title = UTF8ToString(title);
});

EM_JS(int, ScreenWidth, (), { return window.screen.width | 0; });
EM_JS(int, ScreenHeight, (), { return window.screen.height | 0; });

// The program resumes as the browser's callback: its exit ends there quietly.
EM_JS(void, WaitForAnimationFrame, (), {
    Asyncify.handleSleep(function(wakeUp) {
        requestAnimationFrame(function() { callUserCallback(wakeUp); });
    });
});

// Without vsync: back as soon as the browser has handled its events (a
// message to itself, which is not held back as a zero timeout is).
EM_JS(void, YieldToBrowser, (), {
    Asyncify.handleSleep(function(wakeUp) {
        if (!Module.zoltYield) {
            Module.zoltYield = new MessageChannel();
            Module.zoltYield.port1.onmessage = function() {
                const resume = Module.zoltResume;
                Module.zoltResume = null;
                callUserCallback(resume);
            };
        }
        Module.zoltResume = wakeUp;
        Module.zoltYield.port2.postMessage(0);
    });
});

// A message box is a note over the page with an OK button; the program goes on
// meanwhile (a page cannot block its thread for an answer).
EM_JS(void, ShowNote, (const char* text, const char* caption), {
    const message = UTF8ToString(text);
    const title = UTF8ToString(caption);
    console.log(title + ': ' + message);
    const note = document.createElement('div');
    note.className = 'zolt-message-box';
    note.setAttribute('role', 'alertdialog');
    const heading = document.createElement('b');
    heading.textContent = title;
    const body = document.createElement('p');
    body.textContent = message;
    const ok = document.createElement('button');
    ok.textContent = 'OK';
    ok.onclick = function() { note.remove(); };
    note.append(heading, body, ok);
    document.body.appendChild(note);
});

// The cursor over the canvas: the image as a PNG URL with its hot spot.
EM_JS(void, SetCanvasCursor, (int width, int height, int hotX, int hotY, const uint8_t* rgba), {
    const canvas = document.getElementById('canvas');
    if (!canvas) return;
    const picture = document.createElement('canvas');
    picture.width = width;
    picture.height = height;
    const pixels = new ImageData(new Uint8ClampedArray(HEAPU8.subarray(rgba, rgba + width * height * 4)),
                                 width, height);
    picture.getContext('2d').putImageData(pixels, 0, 0);
    canvas.style.cursor = 'url(' + picture.toDataURL() + ') ' + hotX + ' ' + hotY + ', auto';
});

EM_JS(void, RestoreCanvasCursor, (), {
    const canvas = document.getElementById('canvas');
    if (canvas) canvas.style.cursor = "";
});
// clang-format on

bool Start(std::string&) {
    return true;
}

void ScreenSize(int& width, int& height) {
    width = ScreenWidth();
    height = ScreenHeight();
}

// The first top-level window takes the canvas; later ones are records only.
NativeWindow* MakeWindow(const Window& window) {
    if (canvasTaken || window.owner != nullptr) return nullptr;
    canvasTaken = true;
    canvas = {window.clientWidth, window.clientHeight};
    SizeCanvas(canvas.width, canvas.height);
    ShowCanvas(false, nullptr);
    return &canvas;
}

void ShowNative(NativeWindow* native, bool show) {
    if (native == nullptr) return;
    const Window* window = FindNativeWindow(native);
    ShowCanvas(show, window ? WideToUtf8(window->title).c_str() : nullptr);
}

void DestroyNative(NativeWindow* native) {
    if (native == nullptr) return;
    ShowCanvas(false, nullptr);
    canvasTaken = false;
}

// Frames follow the display's refresh with vsync on (the page's default), and
// come as fast as they can with ZOLT_VSYNC=off.
void Idle() {
    if (GetSettings().vsync) {
        WaitForAnimationFrame();
    } else {
        YieldToBrowser();
    }
}

void ShowMessageBox(const std::string& text, const std::string& caption) {
    ShowNote(text.c_str(), caption.c_str());
}

}  // namespace

const Host kWebHost = {
    .name = "web",
    .start = Start,
    .screenSize = ScreenSize,
    .createWindow = MakeWindow,
    .showWindow = ShowNative,
    .destroyWindow = DestroyNative,
    .pumpEvents = [] {},  // the browser delivers events between frames, to web_input.cpp
    .idle = Idle,
    .startInput = WebWatchInput,
    .addKeysDown = WebAddKeysDown,
    .mouseTaken = MouseButtonsTaken,
    .cursorInWindow = WebCursorInWindow,
    .showMessageBox = ShowMessageBox,
    .setCursor = SetCanvasCursor,
    .restoreCursor = RestoreCanvasCursor,
    // The platform's dialogs (the loading dialog) are not shown in a page.
    .openDialog = [](const Dialog&, int, int) -> DialogView* { return nullptr; },
    .drawDialog = [](DialogView*, const Dialog&) {},
    .closeDialog = [](DialogView*) {},
};

}  // namespace platform
