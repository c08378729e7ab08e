#include "core/device_condition.h"

#include <atomic>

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

void ReportRendererReset() {
    ++rendererResets;
    if (condition.load() == DeviceCondition::Ok) condition.store(DeviceCondition::NotReset);
}

unsigned RendererResets() {
    return rendererResets.load();
}

}  // namespace platform
