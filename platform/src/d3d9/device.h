// The platform's graphics device, with the state Direct3D keeps. It draws with
// one of two backends: the CPU renderer into a frame of its own (always
// headless; in a window unless SDL offers a hardware renderer), put on the
// window at Present, or an SDL renderer on a GPU.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "d3d9.h"
#include "raster/band_draw.h"

struct SDL_Renderer;
struct SDL_Window;

namespace platform {

struct Direct3D;
struct Texture;

enum class Backend {
    None,  // nothing to draw with: the window went away
    Cpu,
    Gpu,
};

struct Device : IDirect3DDevice9 {
    ULONG references = 1;
    Direct3D* direct3D = nullptr;
    HWND window = nullptr;
    int width = 0;  // back buffer size: the window's client area
    int height = 0;
    Backend backend = Backend::None;
    std::vector<uint32_t> frame;       // Cpu: the back buffer, 0xAARRGGBB, rows top to bottom
    SDL_Window* native = nullptr;      // Cpu in a window: where Present puts the frame
    SDL_Renderer* renderer = nullptr;  // Gpu
    bool inScene = false;
    bool linearFilter = true;        // sampler 0 magnification and minification
    std::vector<Texture*> textures;  // live textures, which lose their pictures with the output
    std::vector<Texture*> adopted;   // Gpu: earlier devices' textures given pictures here
    // A later device made for the same window, which took over the output:
    // this device's textures and sprite batches draw through it. Held.
    Device* successor = nullptr;
    unsigned rendererResets = 0;  // Gpu: the host's renderer resets its pictures were made after
    int64_t nextRefresh = 0;      // with vsync: when the next frame may show (ns, steady clock)
    // Drawing behind the program (d3d9/frame_behind.h): the frame's whole clear
    // and quads since Present, the textures they read held; the frame the
    // workers draw, and the textures it reads, held.
    bool drawsBehind = false;
    std::optional<uint32_t> recordedFill;
    std::vector<QuadDraw> recordedDraws;
    std::vector<Texture*> recordedTextures;
    bool behind = false;
    std::vector<uint32_t> drawing;
    std::vector<Texture*> drawingTextures;
};

Device* AsDevice(IDirect3DDevice9* device);

// The device that draws for this one: itself, or its latest successor.
Device& DrawingDevice(Device& device);

// The CPU back buffer as the rasteriser's target (empty for the GPU backend).
RasterTarget FrameTarget(Device& device);

// The back buffer as RGBA bytes (alpha 255), rows top to bottom; false when
// there is nothing to read.
bool ReadFrame(Device& device, std::vector<uint8_t>& rgba);

// The live device drawing into window, if there is one, after closing its
// output so that a new device can open one there.
Device* HandOverOutput(HWND window);
// Live devices, so a window that goes away can reach a device that still
// exists; earlier, if any, draws through device from now on.
void RegisterDevice(Device* device, Device* earlier);
// The device's window went away: it lets go of its output and draws no more.
void DeviceLosesWindow(Device* device);
// Closes the device's output; its textures stay drawable when a device that
// takes over the window will draw them.
void CloseDeviceOutput(Device& device, bool texturesStay = false);
void ReleaseDirect3D(Direct3D* object);

}  // namespace platform
