// The platform clock behind timeGetTime and Sleep, the calendar time under a
// fixed clock, and the tick count.
// Real: milliseconds of the monotonic clock. Fixed (ZOLT_CLOCK=fixed:STEP:START):
// reads START at load and moves only by STEP at every tick and by every Sleep;
// the calendar time is then ZOLT_EPOCH plus the milliseconds it has moved.
#pragma once

#include <cstdint>
#include <optional>

namespace platform {

uint32_t ClockNow();
void ClockSleep(uint32_t milliseconds);

// A moment of the calendar: seconds since 1970-01-01 UTC and the nanoseconds
// into the second.
struct CalendarTime {
    int64_t seconds = 0;
    int64_t nanoseconds = 0;
};

// The calendar time of the fixed clock; nothing under a real clock, where the
// system's own calendar answers.
std::optional<CalendarTime> FixedCalendarNow();

// A tick is one idle pass of the frame loop; the first is tick 1.
void ClockBeginTick();
uint64_t CurrentTick();

}  // namespace platform
