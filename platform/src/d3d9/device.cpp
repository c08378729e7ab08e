// The device: cooperative level, reset, clearing, scenes and presentation.
#include "d3d9/device.h"

#include <algorithm>
#include <vector>

#include "core/clock.h"
#include "core/device_condition.h"
#include "core/trace.h"
#include "d3d9/capture.h"
#include "d3d9/frame_behind.h"
#include "d3d9/window_output.h"
#include "raster/frame_bytes.h"

namespace platform {
namespace {

// Devices not yet released. Never destroyed: a program's own statics may
// release their device at exit after this file's statics are gone (a page
// links the program, the engine and this layer into one module).
std::vector<Device*>& liveDevices = *new std::vector<Device*>;

// Does a linear search of the devices not yet released. It lets a window's destroy callback, which
// holds a raw device pointer, skip a device already deleted.
bool Live(Device* device) {
    return std::find(liveDevices.begin(), liveDevices.end(), device) != liveDevices.end();
}

}  // namespace

// Devices are created as Device in CreateDevice, so the interface pointer is downcast without a
// check.
Device* AsDevice(IDirect3DDevice9* device) {
    return static_cast<Device*>(device);
}

// A null-pixel target stands for nothing to rasterise into: the GPU or None backend, or a
// zero-size frame. Callers test pixels for null.
RasterTarget FrameTarget(Device& device) {
    if (device.backend != Backend::Cpu || device.frame.empty()) return RasterTarget{};
    return RasterTarget{device.frame.data(), device.width, device.height};
}

// The GPU backend reads the renderer's pixels and forces alpha to 255. The CPU backend settles
// first and then converts its 0xAARRGGBB frame. A None backend, or a size of zero or less, reads
// nothing.
bool ReadFrame(Device& device, std::vector<uint8_t>& rgba) {
    if (device.width <= 0 || device.height <= 0) return false;
    if (device.backend == Backend::Gpu) {
        if (!ReadRenderer(device, rgba)) return false;
        for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;  // the back buffer has no alpha
    } else if (device.backend == Backend::Cpu && !device.frame.empty()) {
        SettleFrame(device);
        rgba.resize(device.frame.size() * 4);
        FrameToOpaqueRgba(device.frame.data(), device.frame.size(), rgba.data());
    } else {
        return false;
    }
    return true;
}

// Follows the successor chain to its end: if A hands over to B and B to C, A and B both draw
// through C.
Device& DrawingDevice(Device& device) {
    Device* drawing = &device;
    while (drawing->successor) drawing = drawing->successor;
    return *drawing;
}

Device* HandOverOutput(HWND window) {
    for (Device* earlier : liveDevices) {
        // Only the newest device for the window, the one without a successor, owns the output.
        if (earlier->window != window || earlier->successor) continue;
        // One output a window: the earlier device's goes first; its textures
        // stay, to draw through the device that takes over.
        CloseDeviceOutput(*earlier, true);
        return earlier;
    }
    return nullptr;
}

// The earlier device holds a reference to its successor, dropped when the earlier one is released.
// A successor therefore lives as long as any device that draws through it.
void RegisterDevice(Device* device, Device* earlier) {
    if (earlier) {
        earlier->successor = device;
        device->AddRef();
    }
    liveDevices.push_back(device);
}

void DeviceLosesWindow(Device* device) {
    if (!Live(device)) return;
    CloseDeviceOutput(*device);
    device->window = nullptr;
}

}  // namespace platform

using namespace platform;

ULONG IDirect3DDevice9::AddRef() {
    return ++AsDevice(this)->references;
}

// At zero references the device leaves the live list first, so HandOverOutput and Live stop
// finding it. Its output closes before its Direct3D reference is dropped. The successor is
// released only after the delete, which may free the successor in turn.
ULONG IDirect3DDevice9::Release() {
    Device* self = AsDevice(this);
    ULONG left = --self->references;
    if (left == 0) {
        liveDevices.erase(std::remove(liveDevices.begin(), liveDevices.end(), self),
                          liveDevices.end());
        CloseDeviceOutput(*self);
        ReleaseDirect3D(self->direct3D);
        Device* successor = self->successor;
        delete self;
        if (successor) successor->Release();
    }
    return left;
}

HRESULT IDirect3DDevice9::TestCooperativeLevel() {
    // Reports the shared device condition that the host sets. An unlisted value falls through to
    // D3D_OK.
    switch (GetDeviceCondition()) {
        case DeviceCondition::Ok:
            return D3D_OK;
        case DeviceCondition::Lost:
            return D3DERR_DEVICELOST;
        case DeviceCondition::NotReset:
            return D3DERR_DEVICENOTRESET;
        case DeviceCondition::DriverError:
            return D3DERR_DRIVERINTERNALERROR;
    }
    return D3D_OK;
}

// Only windowed parameters are accepted. Lost and DriverError fail, while NotReset or Ok become
// Ok; the parameters are otherwise unused, so the back buffer size stays.
HRESULT IDirect3DDevice9::Reset(D3DPRESENT_PARAMETERS* parameters) {
    if (parameters == nullptr || !parameters->Windowed) return D3DERR_INVALIDCALL;
    switch (GetDeviceCondition()) {
        case DeviceCondition::Lost:
            return D3DERR_DEVICELOST;
        case DeviceCondition::DriverError:
            return D3DERR_DRIVERINTERNALERROR;
        default:
            break;
    }
    SetDeviceCondition(DeviceCondition::Ok);
    Device* self = AsDevice(this);
    self->inScene = false;
    // A GPU device remakes its texture pictures when the host's renderer reset count has moved
    // since they were made.
    if (self->backend == Backend::Gpu && self->rendererResets != RendererResets()) {
        RefreshRendererPictures(*self);  // the renderer lost them
        self->rendererResets = RendererResets();
    }
    Trace("reset");
    return D3D_OK;
}

// Render states are accepted and ignored.
HRESULT IDirect3DDevice9::SetRenderState(D3DRENDERSTATETYPE, DWORD) {
    return D3D_OK;
}

HRESULT IDirect3DDevice9::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE type, DWORD value) {
    // Both the magnification and minification filters of sampler 0 write one flag, so the last
    // call wins. Any value other than linear, such as point, turns linear filtering off.
    if (sampler == 0 && (type == D3DSAMP_MAGFILTER || type == D3DSAMP_MINFILTER)) {
        AsDevice(this)->linearFilter = value == D3DTEXF_LINEAR;
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Clear(DWORD count, const D3DRECT* rects, DWORD flags, D3DCOLOR color,
                                float, DWORD) {
    Device* self = AsDevice(this);
    // Only target clears do anything; depth and stencil flags alone return at once.
    if (!(flags & D3DCLEAR_TARGET)) return D3D_OK;
    if (self->backend == Backend::Gpu) {
        ClearOnRenderer(*self, count, rects, color);
        return D3D_OK;
    }
    // Alpha is forced opaque: 0x80123456 becomes 0xFF123456.
    const uint32_t pixel = 0xFF000000u | (color & 0xFFFFFFu);
    // While drawing behind, a whole-frame clear is recorded as the frame's fill instead of being
    // drawn now.
    if ((count == 0 || rects == nullptr) && RecordsDrawing(*self)) {
        RecordFill(*self, pixel);
        return D3D_OK;
    }
    SettleFrame(*self);  // the frame may change buffers
    const RasterTarget target = FrameTarget(*self);
    if (target.pixels == nullptr) return D3D_OK;
    if (count == 0 || rects == nullptr) {
        std::fill(self->frame.begin(), self->frame.end(), pixel);
        return D3D_OK;
    }
    for (DWORD i = 0; i < count; ++i) {
        // Rectangles are clamped to the frame. With a width of 40, x1=-10 and x2=50 fill columns 0
        // to 39, and an empty or inverted rectangle fills nothing.
        const int left = std::clamp<LONG>(rects[i].x1, 0, target.width);
        const int right = std::clamp<LONG>(rects[i].x2, 0, target.width);
        const int top = std::clamp<LONG>(rects[i].y1, 0, target.height);
        const int bottom = std::clamp<LONG>(rects[i].y2, 0, target.height);
        for (int y = top; y < bottom && left < right; ++y) {
            std::fill_n(target.pixels + size_t(y) * target.width + left, right - left, pixel);
        }
    }
    return D3D_OK;
}

HRESULT IDirect3DDevice9::BeginScene() {
    Device* self = AsDevice(this);
    // Scenes do not nest; a second BeginScene fails until EndScene.
    if (self->inScene) return D3DERR_INVALIDCALL;
    self->inScene = true;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::EndScene() {
    Device* self = AsDevice(this);
    if (!self->inScene) return D3DERR_INVALIDCALL;
    self->inScene = false;
    return D3D_OK;
}

HRESULT IDirect3DDevice9::Present(const RECT*, const RECT*, HWND, const RGNDATA*) {
    Device* self = AsDevice(this);
    // Nothing is shown while the device condition is not Ok. A device whose window went away
    // (None) refuses.
    if (GetDeviceCondition() != DeviceCondition::Ok) return D3DERR_DEVICELOST;
    if (self->backend == Backend::None) return D3DERR_INVALIDCALL;
    uint64_t tick = CurrentTick();
    // Capture comes before presenting, so it reads the frame just finished.
    CaptureFrame(*self, tick);  // settles the frame when it captures it
    if (RecordsDrawing(*self)) {
        PresentBehind(*self);
    } else {
        SettleFrame(*self);
        PresentToWindow(*self);
    }
    // The trace string is built only when tracing is on.
    if (TraceEnabled()) Trace("present " + std::to_string(tick));
    return D3D_OK;
}
