// The C library's calendar-time calls, answered by the platform. Programs and
// the engine link this library ahead of the C library, so these definitions are
// the ones they call: under a fixed clock they answer from it, so a run's
// calendar time (and what it seeds random numbers with) is the same every run;
// otherwise, and for every other clock, the system's own functions answer.
#include <dlfcn.h>
#include <sys/time.h>
#include <time.h>

#include "core/clock.h"
#include "platform_api.h"

namespace platform {
namespace {

// The next definition of name after this library's: the C library's.
template <typename Function>
Function* SystemFunction(const char* name) {
    return reinterpret_cast<Function*>(dlsym(RTLD_NEXT, name));
}

bool IsCalendarClock(clockid_t clock) {
    return clock == CLOCK_REALTIME || clock == CLOCK_REALTIME_COARSE;
}

int Fill(struct timespec* out, const CalendarTime& now) {
    out->tv_sec = now.seconds;
    out->tv_nsec = now.nanoseconds;
    return 0;
}

}  // namespace
}  // namespace platform

using namespace platform;

extern "C" {

PLATFORM_API time_t time(time_t* out) noexcept {
    static auto* const system = SystemFunction<time_t(time_t*)>("time");
    const std::optional<CalendarTime> now = FixedCalendarNow();
    if (!now) return system(out);
    if (out != nullptr) *out = now->seconds;
    return now->seconds;
}

PLATFORM_API int gettimeofday(struct timeval* out, void* zone) noexcept {
    static auto* const system = SystemFunction<int(struct timeval*, void*)>("gettimeofday");
    const std::optional<CalendarTime> now = FixedCalendarNow();
    if (!now) return system(out, zone);
    out->tv_sec = now->seconds;
    out->tv_usec = now->nanoseconds / 1000;
    // The obsolete time zone, when asked for, is the system's own.
    struct timeval unused;
    return zone != nullptr ? system(&unused, zone) : 0;
}

PLATFORM_API int clock_gettime(clockid_t clock, struct timespec* out) noexcept {
    static auto* const system = SystemFunction<int(clockid_t, struct timespec*)>("clock_gettime");
    std::optional<CalendarTime> now;
    if (IsCalendarClock(clock)) now = FixedCalendarNow();
    if (!now) return system(clock, out);
    return Fill(out, *now);
}

PLATFORM_API int timespec_get(struct timespec* out, int base) noexcept {
    static auto* const system = SystemFunction<int(struct timespec*, int)>("timespec_get");
    const std::optional<CalendarTime> now = FixedCalendarNow();
    if (!now || base != TIME_UTC) return system(out, base);
    Fill(out, *now);
    return base;
}

}  // extern "C"
