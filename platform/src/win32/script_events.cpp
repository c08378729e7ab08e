/*
 * Replays a scripted list of input events into the host input state, tick by tick.
 * ApplyScriptedEvents walks the settings' event list from a file-level cursor and applies each
 * event whose tick has come. Apply turns each event into one of these: a key or button byte, mouse
 * motion, a cursor position, a focus change or close made as the user would, or a reported device
 * condition. The cursor only moves forward, so an event listed after a later-tick event waits
 * until that one is due.
 */
#include "win32/script_events.h"

#include "core/device_condition.h"
#include "core/settings.h"
#include "dinput/host_input.h"
#include "win32/window.h"

namespace platform {
namespace {

// Index of the next event not yet applied; nothing in this file resets it, so a script runs once
// per process.
size_t nextEvent = 0;

void SetButton(int button, bool down) {
    // A pressed button holds 0x80 and a released one 0, the same bytes Apply writes for keys.
    HostInput().buttons[button] = down ? 0x80 : 0;
}

void Apply(const ScriptEvent& event) {
    HostInputState& input = HostInput();
    switch (event.kind) {
        case ScriptEventKind::KeyDown:
            input.keys[event.key] = 0x80;
            break;
        case ScriptEventKind::KeyUp:
            input.keys[event.key] = 0;
            break;
        case ScriptEventKind::MouseMove:
            AddMouseMotion(event.dx, event.dy, 0);
            break;
        case ScriptEventKind::MouseWheel:
            AddMouseMotion(0, 0, event.wheel);
            break;
        case ScriptEventKind::MouseDown:
            SetButton(event.button, true);
            break;
        case ScriptEventKind::MouseUp:
            SetButton(event.button, false);
            break;
        case ScriptEventKind::Cursor:
            input.cursor = {event.x, event.y};
            break;
        case ScriptEventKind::FocusOut:
            // Going through FocusAsUser records the change as a user's, and does nothing when the
            // focus is already where the event puts it.
            FocusAsUser(false);
            break;
        case ScriptEventKind::FocusIn:
            FocusAsUser(true);
            break;
        case ScriptEventKind::Close:
            CloseAsUser();
            break;
        case ScriptEventKind::DeviceLost:
            ReportDeviceCondition(DeviceCondition::Lost);
            break;
        case ScriptEventKind::DeviceNotReset:
            ReportDeviceCondition(DeviceCondition::NotReset);
            break;
        case ScriptEventKind::DeviceOk:
            ReportDeviceCondition(DeviceCondition::Ok);
            break;
        case ScriptEventKind::DeviceError:
            ReportDeviceCondition(DeviceCondition::DriverError);
            break;
    }
}

}  // namespace

// Applies, in list order, every due event whose tick is at or before tick. For example, with
// events at ticks 2, 2 and 5 and a tick of 3, both tick-2 events apply and the cursor then waits
// at the third until tick reaches 5.
void ApplyScriptedEvents(uint64_t tick) {
    const std::vector<ScriptEvent>& script = GetSettings().script.events;
    while (nextEvent < script.size() && script[nextEvent].tick <= tick) Apply(script[nextEvent++]);
}

}  // namespace platform
