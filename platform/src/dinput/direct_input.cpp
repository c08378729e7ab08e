// The DirectInput object: made for version 0x0800 only, it creates the system
// keyboard and the system mouse.
#include "dinput/device.h"
#include "dinput/host_input.h"

// The data sizes each device kind expects. SetDataFormat accepts a format only when its dwDataSize
// matches, and GetDeviceState then requires the caller's buffer to be exactly that size.
const DIDATAFORMAT c_dfDIKeyboard = {sizeof(DIDATAFORMAT), 256};
const DIDATAFORMAT c_dfDIMouse = {sizeof(DIDATAFORMAT), sizeof(DIMOUSESTATE)};

namespace platform {
namespace {

// Holds only the reference count, which starts at 1 for the caller of DirectInput8Create.
struct DirectInput : IDirectInput8W {
    ULONG references = 1;
};

DirectInput* AsDirectInput(IDirectInput8W* object) {
    return static_cast<DirectInput*>(object);
}

}  // namespace
}  // namespace platform

using namespace platform;

HRESULT DirectInput8Create(HINSTANCE, DWORD version, const GUID& iid, void** out, void* outer) {
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    // *out is already null here, so each later failure leaves the caller a null pointer.
    if (outer != nullptr) return DIERR_NOAGGREGATION;
    if (version != DIRECTINPUT_VERSION) return DIERR_OLDDIRECTINPUTVERSION;
    if (!(iid == IID_IDirectInput8W)) return DIERR_NOINTERFACE;
    *out = static_cast<IDirectInput8W*>(new DirectInput);
    return DI_OK;
}

ULONG IDirectInput8W::AddRef() {
    return ++AsDirectInput(this)->references;
}

ULONG IDirectInput8W::Release() {
    DirectInput* self = AsDirectInput(this);
    ULONG left = --self->references;
    if (left == 0) delete self;
    return left;
}

HRESULT IDirectInput8W::CreateDevice(const GUID& device, IDirectInputDevice8W** out, void* outer) {
    if (out == nullptr) return DIERR_INVALIDPARAM;
    *out = nullptr;
    if (outer != nullptr) return DIERR_NOAGGREGATION;
    InputDeviceKind kind;
    if (device == GUID_SysKeyboard)
        kind = InputDeviceKind::Keyboard;
    else if (device == GUID_SysMouse)
        kind = InputDeviceKind::Mouse;
    else
        return DIERR_DEVICENOTREG;
    // The host is prepared on every device creation, before the device exists. A GUID other than
    // the system keyboard or mouse has already returned without touching the host.
    StartHostInput();
    *out = new InputDevice(kind);
    return DI_OK;
}
