/*
 * Holds the device condition and the number of renderer resets in atomics, so any thread may read
 * or change them. A report from outside records the matching script event before storing the
 * condition. A renderer reset reports NotReset only while the condition is Ok, so Lost or
 * DriverError stays in place.
 */
#include "core/device_condition.h"

#include <atomic>
#include <utility>

#include "core/clock.h"
#include "core/recording.h"

namespace platform {
namespace {
std::atomic<DeviceCondition> condition{DeviceCondition::Ok};
std::atomic<unsigned> rendererResets{0};
}  // namespace

DeviceCondition GetDeviceCondition() {
    return condition.load();
}
void SetDeviceCondition(DeviceCondition value) {
    condition.store(value);
}

void ReportDeviceCondition(DeviceCondition value) {
    // As a script names each.
    constexpr std::pair<DeviceCondition, const char*> kEvents[] = {
        {DeviceCondition::Ok, "device ok"},
        {DeviceCondition::Lost, "device lost"},
        {DeviceCondition::NotReset, "device notreset"},
        {DeviceCondition::DriverError, "device error"},
    };
    for (const auto& [kind, event] : kEvents) {
        // The event is recorded for the tick after this one, because a replay applies script
        // events at the start of a tick.
        if (kind == value) Record(CurrentTick() + 1, event);
    }
    condition.store(value);
}

void ReportRendererReset() {
    ++rendererResets;
    if (condition.load() == DeviceCondition::Ok) ReportDeviceCondition(DeviceCondition::NotReset);
}

unsigned RendererResets() {
    return rendererResets.load();
}

}  // namespace platform
