#include "core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "core/settings.h"
#include "core/stop_signals.h"

namespace platform {
namespace {

std::atomic<uint32_t> fixedNow{GetSettings().clockStart};
std::atomic<uint64_t> tick{0};

}  // namespace

uint32_t ClockNow() {
    if (GetSettings().fixedClock) return fixedNow.load();
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
}

void ClockSleep(uint32_t milliseconds) {
    if (GetSettings().fixedClock) {
        fixedNow += milliseconds;
        return;
    }
    // In short steps, so a stop signal ends a long sleep and the program can close.
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(milliseconds);
    constexpr auto kStep = std::chrono::milliseconds(50);
    while (!StopRequested()) {
        auto left = end - std::chrono::steady_clock::now();
        if (left <= std::chrono::steady_clock::duration::zero()) break;
        const auto step = std::min<std::chrono::steady_clock::duration>(left, kStep);
#ifdef __EMSCRIPTEN__
        // A page's thread is the browser's: it is given back meanwhile.
        emscripten_sleep(
            static_cast<unsigned>(std::chrono::ceil<std::chrono::milliseconds>(step).count()));
#else
        std::this_thread::sleep_for(step);
#endif
    }
}

void ClockBeginTick() {
    ++tick;
    if (GetSettings().fixedClock) fixedNow += GetSettings().clockStep;
}

uint64_t CurrentTick() {
    return tick.load();
}

}  // namespace platform
