// The Direct3D object: the default adapter's display mode and device creation.
#include <algorithm>

#include "core/device_condition.h"
#include "core/settings.h"
#include "core/trace.h"
#include "d3d9/capture.h"
#include "d3d9/device.h"
#include "d3d9/frame_behind.h"
#include "d3d9/window_output.h"
#include "d3d9/texture.h"
#include "host/host.h"
#include "win32/window.h"

namespace platform {

// Holds only a reference count. Each device adds one reference in CreateDevice and drops it
// through ReleaseDirect3D in its own Release.
struct Direct3D : IDirect3D9 {
    ULONG references = 1;
};

namespace {

Direct3D* AsDirect3D(IDirect3D9* object) {
    return static_cast<Direct3D*>(object);
}

// Headless the CPU renderer draws into a frame of the device's own; in a
// window the backend is chosen there.
bool OpenOutput(Device& device, Window& window) {
    if (window.native) return OpenWindowOutput(device, window.native);
    device.backend = Backend::Cpu;
    // Negative back buffer sizes count as zero, and the frame starts opaque black.
    device.frame.assign(size_t(std::max(0, device.width)) * size_t(std::max(0, device.height)),
                        0xFF000000u);
    Trace("renderer cpu");
    return true;
}

}  // namespace

// Settling first finishes any frame drawing behind. The kept capture is then written while its
// data is still there. Texture pictures are dropped before the window output closes. The empty
// frame and None backend then make Present fail and FrameTarget empty.
void CloseDeviceOutput(Device& device, bool texturesStay) {
    SettleFrame(device);  // shows the last frame, and lets go of the textures it held
    CaptureFlush();
    ForgetTexturePictures(device, texturesStay);
    CloseWindowOutput(device);
    device.frame = {};
    device.backend = Backend::None;
}

void ReleaseDirect3D(Direct3D* object) {
    object->Release();
}

}  // namespace platform

using namespace platform;

IDirect3D9* Direct3DCreate9(UINT sdkVersion) {
    // Only the expected SDK version gets an object; any other gets null.
    if (sdkVersion != D3D_SDK_VERSION) return nullptr;
    return new Direct3D;
}

ULONG IDirect3D9::AddRef() {
    return ++AsDirect3D(this)->references;
}

ULONG IDirect3D9::Release() {
    Direct3D* self = AsDirect3D(this);
    ULONG left = --self->references;
    if (left == 0) delete self;
    return left;
}

HRESULT IDirect3D9::GetAdapterDisplayMode(UINT adapter, D3DDISPLAYMODE* mode) {
    if (adapter != D3DADAPTER_DEFAULT || mode == nullptr) return D3DERR_INVALIDCALL;
    int width, height;
    // Reports the host's screen size with a fixed 60 Hz refresh and an X8R8G8B8 format.
    CurrentHost().screenSize(width, height);
    *mode =
        D3DDISPLAYMODE{static_cast<UINT>(width), static_cast<UINT>(height), 60, D3DFMT_X8R8G8B8};
    return D3D_OK;
}

HRESULT IDirect3D9::CreateDevice(UINT adapter, D3DDEVTYPE type, HWND focusWindow,
                                 DWORD behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                                 IDirect3DDevice9** out) {
    // The out pointer is set to null before any other check, so every later failure leaves it
    // null.
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (adapter != D3DADAPTER_DEFAULT || parameters == nullptr || !parameters->Windowed) {
        return D3DERR_INVALIDCALL;
    }
    bool hardware = behaviorFlags & D3DCREATE_HARDWARE_VERTEXPROCESSING;
    bool software = behaviorFlags & D3DCREATE_SOFTWARE_VERTEXPROCESSING;
    // Exactly one of hardware and software vertex processing must be requested; both or neither is
    // an invalid call.
    if (hardware == software) return D3DERR_INVALIDCALL;
    // hDeviceWindow wins over the focus window, and the window must be one this layer knows.
    HWND target = parameters->hDeviceWindow ? parameters->hDeviceWindow : focusWindow;
    Window* window = FindWindow(target);
    if (window == nullptr) return D3DERR_INVALIDCALL;
    // A device type other than HAL, or the device-none setting, fails only after the arguments are
    // validated.
    if (type != D3DDEVTYPE_HAL || GetSettings().deviceNone) return D3DERR_NOTAVAILABLE;

    auto* device = new Device;
    device->window = target;
    // A back buffer size of zero takes the window's client size, and the chosen size is written
    // back into the parameters.
    device->width = parameters->BackBufferWidth ? parameters->BackBufferWidth : window->clientWidth;
    device->height =
        parameters->BackBufferHeight ? parameters->BackBufferHeight : window->clientHeight;
    // The earlier device's output is closed before the new one opens, since a window has one
    // output.
    Device* earlier = HandOverOutput(target);
    if (!OpenOutput(*device, *window)) {
        delete device;
        return D3DERR_NOTAVAILABLE;
    }
    parameters->BackBufferWidth = device->width;
    parameters->BackBufferHeight = device->height;
    device->direct3D = AsDirect3D(this);
    // The device holds a reference on this object until its own release.
    AddRef();
    // The window's renderer goes with the window; the device then draws nothing.
    device->rendererResets = RendererResets();
    RegisterDevice(device, earlier);
    // When the window is destroyed, the device drops its output; Live skips a device already
    // released.
    window->onDestroy.push_back([device] { DeviceLosesWindow(device); });
    *out = device;
    return D3D_OK;
}
