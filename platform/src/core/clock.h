// The platform clock behind timeGetTime and Sleep, the calendar time the C
// library's calls return, and the tick count.
// Real: milliseconds of the monotonic clock; the system's calendar.
// Fixed (ZOLT_CLOCK=fixed:STEP:START): reads START at load and moves only by
// STEP at every tick and by every Sleep; the calendar is ZOLT_EPOCH plus the
// milliseconds it has moved.
// Replay: each of the program's readings is the one its recording holds for
// that call of that tick; Sleep returns at once.
// With ZOLT_RECORD, the readings the program's calls see are recorded.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace platform {

// The program's reading of the millisecond clock (timeGetTime).
uint32_t ProgramClockNow();
// The platform's own reading, which is neither recorded nor replayed: under a
// replay, the reading the program's last call saw.
uint32_t ClockNow();
void ClockSleep(uint32_t milliseconds);
// The reading the platform paces the clock-driven sound mix by. Under a
// recording or a replay, the program's last reading, so that the sounds it
// finds played out are the same in both runs; nothing before its first.
// Otherwise ClockNow().
std::optional<uint32_t> PacingClockNow();

// A moment of the calendar: seconds since 1970-01-01 UTC and the nanoseconds
// into the second.
struct CalendarTime {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
    auto operator<=>(const CalendarTime&) const = default;
};

// How finely a call of the C library tells the calendar time.
enum class CalendarPrecision { Seconds, Microseconds, Nanoseconds };

// The program's reading of the calendar, to the precision of the call making
// it; system reads the system's calendar, which answers with a real clock and
// on every thread but the program's (the one the library loaded on).
CalendarTime ProgramCalendarNow(CalendarPrecision precision,
                                const std::function<CalendarTime()>& system);

// A tick is one idle pass of the frame loop; the first is tick 1.
void ClockBeginTick();
uint64_t CurrentTick();

}  // namespace platform
