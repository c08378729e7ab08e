// The C library's calendar-time calls, answered by the platform. Programs and
// the engine link this library ahead of the C library, so these definitions are
// the ones they call. They answer from the platform clock (core/clock.h): under
// a fixed clock its calendar, so a run's calendar time (and what it seeds
// random numbers with) is the same every run; under a replay the recording's;
// with a real clock the system's own functions answer, and every clock but the
// calendar ones is always the system's.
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

CalendarTime FromTimespec(const struct timespec& time) {
    return {time.tv_sec, time.tv_nsec};
}

void Fill(struct timespec* out, const CalendarTime& now) {
    out->tv_sec = now.seconds;
    out->tv_nsec = now.nanoseconds;
}

}  // namespace
}  // namespace platform

using namespace platform;

extern "C" {

PLATFORM_API time_t time(time_t* out) noexcept {
    static auto* const system = SystemFunction<time_t(time_t*)>("time");
    const CalendarTime now = ProgramCalendarNow(CalendarPrecision::Seconds,
                                                [] { return CalendarTime{system(nullptr)}; });
    if (out != nullptr) *out = now.seconds;
    return now.seconds;
}

PLATFORM_API int gettimeofday(struct timeval* out, void* zone) noexcept {
    static auto* const system = SystemFunction<int(struct timeval*, void*)>("gettimeofday");
    int result = 0;
    const CalendarTime now = ProgramCalendarNow(CalendarPrecision::Microseconds, [&] {
        struct timeval tv {};
        result = system(&tv, nullptr);
        return CalendarTime{tv.tv_sec, tv.tv_usec * 1000};
    });
    out->tv_sec = now.seconds;
    out->tv_usec = now.nanoseconds / 1000;
    // The obsolete time zone, when asked for, is the system's own.
    struct timeval unused;
    return zone != nullptr ? system(&unused, zone) : result;
}

PLATFORM_API int clock_gettime(clockid_t clock, struct timespec* out) noexcept {
    static auto* const system = SystemFunction<int(clockid_t, struct timespec*)>("clock_gettime");
    if (!IsCalendarClock(clock)) return system(clock, out);
    int result = 0;
    Fill(out, ProgramCalendarNow(CalendarPrecision::Nanoseconds, [&] {
             struct timespec ts {};
             result = system(clock, &ts);
             return FromTimespec(ts);
         }));
    return result;
}

PLATFORM_API int timespec_get(struct timespec* out, int base) noexcept {
    static auto* const system = SystemFunction<int(struct timespec*, int)>("timespec_get");
    if (base != TIME_UTC) return system(out, base);
    int result = base;
    Fill(out, ProgramCalendarNow(CalendarPrecision::Nanoseconds, [&] {
             struct timespec ts {};
             result = system(&ts, base);
             return FromTimespec(ts);
         }));
    return result;
}

}  // extern "C"
