// The device's output on a web page's canvas: the CPU renderer draws the frame
// and Present puts it on the canvas. A page has no SDL renderer, so the device
// never takes the GPU backend and the renderer's side below has nothing to do.
#include <emscripten.h>

#include "core/settings.h"
#include "core/trace.h"
#include "d3d9/window_output.h"
#include "raster/band_workers.h"
#include "raster/frame_bytes.h"

namespace platform {
namespace {

// The device whose frame the canvas shows (a page has one canvas).
const Device* onCanvas = nullptr;

// The newest frame as the canvas takes it: R, G, B, A bytes. Never freed: the
// page may put it on the canvas after the program has ended.
std::vector<uint8_t>& CanvasPixels() {
    static std::vector<uint8_t>& pixels = *new std::vector<uint8_t>;
    return pixels;
}

const uint8_t* CanvasBytes(const Device& device) {
    std::vector<uint8_t>& pixels = CanvasPixels();
    pixels.resize(device.frame.size() * 4);
    FrameToOpaqueRgba(device.frame.data(), device.frame.size(), pixels.data());
    return pixels.data();
}

// A device drawing behind whose newest frame waits for the canvas as it is in
// its frame, made into the canvas's bytes only when the canvas takes it: the
// frame stays as it is until the next present, or a settle takes it first
// (TakeWaitingFrame), and most frames a page presents are passed over.
const Device* waiting = nullptr;

// The canvas's bytes of the frame waiting for it (null if none); it waits no more.
const uint8_t* TakeWaitingBytes() {
    if (waiting == nullptr) return nullptr;
    const Device& device = *waiting;
    waiting = nullptr;
    return CanvasBytes(device);
}

// The canvas takes at most one frame a display refresh, the newest: a frame
// presented after one was put goes up at the next animation frame, or is
// passed over for a newer one (frames the display could never show cost the
// page's thread nothing). pixels null: the frame waits in the device (asked
// for by zolt_canvas_waiting_frame). The program's end shows the last (pre.js).
// clang-format off
EM_JS(void, PutOnCanvas, (const uint8_t* pixels, int width, int height), {
    Module.zoltFrames = (Module.zoltFrames || 0) + 1;
    Module.zoltNewestFrame = {pixels: pixels, width: width, height: height};
    if (!Module.zoltShowFrame) {
        Module.zoltShowFrame = function() {
            const frame = Module.zoltNewestFrame;
            const canvas = document.getElementById('canvas');
            if (!frame || !canvas) return;
            Module.zoltNewestFrame = null;
            const pixels = frame.pixels || Module._zolt_canvas_waiting_frame();
            if (!pixels) return;
            if (!Module.zoltCanvasContext) Module.zoltCanvasContext = canvas.getContext('2d');
            let image = Module.zoltCanvasImage;
            if (!image || image.width != frame.width || image.height != frame.height) {
                image = Module.zoltCanvasImage = new ImageData(frame.width, frame.height);
            }
            image.data.set(HEAPU8.subarray(pixels, pixels + frame.width * frame.height * 4));
            Module.zoltCanvasContext.putImageData(image, 0, 0);
            Module.zoltCanvasPut = true;
            requestAnimationFrame(function() {
                Module.zoltCanvasPut = false;
                Module.zoltShowFrame();
            });
        };
    }
    if (!Module.zoltCanvasPut) Module.zoltShowFrame();
});

EM_JS(bool, CanvasTookFrameThisRefresh, (), { return !!Module.zoltCanvasPut; });

EM_JS(void, SetWaitingPixels, (const uint8_t* pixels), {
    if (Module.zoltNewestFrame && !Module.zoltNewestFrame.pixels) Module.zoltNewestFrame.pixels = pixels;
});
// clang-format on

}  // namespace

bool OpenWindowOutput(Device& device, NativeWindow*) {
    device.backend = Backend::Cpu;
    device.frame.assign(size_t(device.width) * size_t(device.height), 0xFF000000u);
    // The page's main thread is the browser's too: with worker threads, and
    // frames not paced by the display, the frame is drawn behind the program
    // (d3d9/frame_behind.h). Paced, the frame shows at the refresh it was made for.
    device.drawsBehind = CanDrawBehind() && !GetSettings().vsync;
    onCanvas = &device;
    Trace(device.drawsBehind ? "renderer cpu behind" : "renderer cpu");
    return true;
}

void CloseWindowOutput(Device& device) {
    TakeWaitingFrame(device);
    if (onCanvas == &device) onCanvas = nullptr;
}

void PresentToWindow(Device& device) {
    if (onCanvas != &device || device.frame.empty()) return;
    if (device.drawsBehind && CanvasTookFrameThisRefresh()) {
        waiting = &device;
        PutOnCanvas(nullptr, device.width, device.height);
        return;
    }
    waiting = nullptr;
    PutOnCanvas(CanvasBytes(device), device.width, device.height);
}

void TakeWaitingFrame(Device& device) {
    if (waiting == &device) SetWaitingPixels(TakeWaitingBytes());
}

void ClearOnRenderer(Device&, DWORD, const D3DRECT*, D3DCOLOR) {}

bool ReadRenderer(Device&, std::vector<uint8_t>&) {
    return false;
}

bool CreateRendererPicture(Device&, Texture&) {
    return false;
}

void DestroyRendererPicture(Texture& texture) {
    texture.picture = nullptr;
    texture.pictureDevice = nullptr;
}

void RefreshRendererPictures(Device&) {}

void SetPictureBlending(Texture&, bool) {}

}  // namespace platform

// Asked for by the canvas when it takes a frame that waits.
extern "C" EMSCRIPTEN_KEEPALIVE const uint8_t* zolt_canvas_waiting_frame() {
    return platform::TakeWaitingBytes();
}
