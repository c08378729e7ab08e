#include "core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "core/settings.h"
#include "core/stop_signals.h"

namespace platform {
namespace {

// Milliseconds the fixed clock has moved since load; its reading wraps as
// timeGetTime does, the calendar time does not.
std::atomic<uint64_t> fixedElapsed{0};
std::atomic<uint64_t> tick{0};

}  // namespace

uint32_t ClockNow() {
    if (GetSettings().fixedClock) {
        return GetSettings().clockStart + static_cast<uint32_t>(fixedElapsed.load());
    }
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void ClockSleep(uint32_t milliseconds) {
    if (GetSettings().fixedClock) {
        fixedElapsed += milliseconds;
        return;
    }
    // In short steps, so a stop signal ends a long sleep and the program can close.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    constexpr auto kStep = std::chrono::milliseconds(50);
    while (!StopRequested()) {
        auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        std::this_thread::sleep_for(std::min<std::chrono::steady_clock::duration>(left, kStep));
    }
}

void ClockBeginTick() {
    ++tick;
    if (GetSettings().fixedClock) fixedElapsed += GetSettings().clockStep;
}

std::optional<CalendarTime> FixedCalendarNow() {
    const Settings& settings = GetSettings();
    if (!settings.fixedClock) return std::nullopt;
    const uint64_t elapsed = fixedElapsed.load();
    return CalendarTime{settings.epoch + static_cast<int64_t>(elapsed / 1000),
                        static_cast<int64_t>(elapsed % 1000) * 1'000'000};
}

uint64_t CurrentTick() {
    return tick.load();
}

}  // namespace platform
