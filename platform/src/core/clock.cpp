#include "core/clock.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include "core/pending_frame.h"
#include "core/recording.h"
#include "core/settings.h"
#include "core/stop_signals.h"

namespace platform {
namespace {

#ifdef __EMSCRIPTEN__
// The page's steady clock in milliseconds, read thousands of times a frame
// (on the page's main thread, where the program runs): Date.now() costs a
// third of performance.now(), which only sets its offset again when the
// calendar has stepped back or far ahead since the last call.
// clang-format off
EM_JS(double, PageMilliseconds, (), {
    const date = Date.now();
    let clock = Module.zoltClock;
    if (!clock || date < clock.date || date - clock.date > 100) {
        const last = clock ? clock.last : 0;
        clock = Module.zoltClock = { offset: performance.now() - date, last: last };
    }
    clock.date = date;
    clock.last = Math.max(clock.last, date + clock.offset);
    return clock.last;
});
// clang-format on
#endif

// Milliseconds the fixed clock has moved since load; its reading wraps as
// timeGetTime does, the calendar time does not.
std::atomic<uint64_t> fixedElapsed{0};
std::atomic<uint64_t> tick{0};

// The thread the library loaded on, which runs the program's frame loop. Only
// its readings are recorded and replayed: other threads' calls come in no
// order that a second run would repeat.
const std::thread::id programThread = std::this_thread::get_id();

// The program's last reading of the millisecond clock; -1 before its first.
std::atomic<int64_t> lastProgramReading{-1};

bool Replaying() {
    return GetSettings().clock == ClockSetting::Replay;
}

// Which call of the current tick a reading is, counted from 1.
struct CallCount {
    uint64_t tick = UINT64_MAX;
    uint64_t calls = 0;

    uint64_t Next() {
        const uint64_t now = CurrentTick();
        if (now != tick) {
            tick = now;
            calls = 0;
        }
        return ++calls;
    }
};

// One clock of a recording, walked as the program's calls come.
class ReplayedClock {
public:
    ReplayedClock(const std::vector<ClockReading>& readings, ClockReading first)
        : readings_(readings), current_(first) {}

    // The program thread's calls are counted and move on; others read the same.
    ClockReading Read() {
        std::lock_guard<std::mutex> guard(lock_);
        if (std::this_thread::get_id() == programThread) {
            const uint64_t call = count_.Next();
            while (next_ < readings_.size() &&
                   std::pair(readings_[next_].tick, readings_[next_].call) <=
                       std::pair(count_.tick, call)) {
                current_ = readings_[next_++];
            }
        }
        return current_;
    }

    ClockReading Current() {
        std::lock_guard<std::mutex> guard(lock_);
        return current_;
    }

private:
    const std::vector<ClockReading>& readings_;
    size_t next_ = 0;
    CallCount count_;
    ClockReading current_;
    std::mutex lock_;
};

// One clock as the recording sees it: a line whenever a call of the program
// reads other than the call before it.
class RecordedClock {
public:
    // The calendar's readings have nanoseconds; the millisecond clock's do not.
    RecordedClock(const char* word, bool nanoseconds) : word_(word), nanoseconds_(nanoseconds) {}

    void Note(int64_t value, int64_t nanoseconds = 0) {
        if (!Recording() || std::this_thread::get_id() != programThread) return;
        const uint64_t call = count_.Next();
        if (last_ == std::pair(value, nanoseconds)) return;
        last_ = std::pair(value, nanoseconds);
        std::string line = std::string(word_) + " " + std::to_string(value);
        if (nanoseconds_) line += " " + std::to_string(nanoseconds);
        Record(count_.tick, line + " from " + std::to_string(call));
    }

private:
    const char* word_;
    bool nanoseconds_;
    CallCount count_;
    std::optional<std::pair<int64_t, int64_t>> last_;
};

ReplayedClock& ReplayedMilliseconds() {
    static ReplayedClock clock(GetSettings().script.clock, ClockReading{});
    return clock;
}

ReplayedClock& ReplayedCalendar() {
    static ReplayedClock clock(GetSettings().script.calendar,
                               ClockReading{.value = GetSettings().epoch});
    return clock;
}

CalendarTime Truncated(CalendarTime time, CalendarPrecision precision) {
    if (precision == CalendarPrecision::Seconds) time.nanoseconds = 0;
    if (precision == CalendarPrecision::Microseconds) time.nanoseconds -= time.nanoseconds % 1000;
    return time;
}

}  // namespace

uint32_t ClockNow() {
    const Settings& settings = GetSettings();
    if (settings.clock == ClockSetting::Replay) {
        return static_cast<uint32_t>(ReplayedMilliseconds().Current().value);
    }
    if (settings.clock == ClockSetting::Fixed) {
        return settings.clockStart + static_cast<uint32_t>(fixedElapsed.load());
    }
#ifdef __EMSCRIPTEN__
    return static_cast<uint32_t>(static_cast<uint64_t>(PageMilliseconds()));
#else
    auto since = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<uint32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(since).count());
#endif
}

std::optional<uint32_t> PacingClockNow() {
    if (!Replaying() && !Recording()) return ClockNow();
    const int64_t last = lastProgramReading.load();
    if (last < 0) return std::nullopt;
    return static_cast<uint32_t>(last);
}

uint32_t ProgramClockNow() {
    static RecordedClock recorded("clock", false);
    const uint32_t now =
        Replaying() ? static_cast<uint32_t>(ReplayedMilliseconds().Read().value) : ClockNow();
    recorded.Note(now);
    if (std::this_thread::get_id() == programThread) lastProgramReading = now;
    return now;
}

CalendarTime ProgramCalendarNow(CalendarPrecision precision,
                                const std::function<CalendarTime()>& system) {
    static RecordedClock recorded("calendar", true);
    // Other threads (the sound card's, libraries' own) pace and time out by the
    // calendar too; they keep the system's.
    if (std::this_thread::get_id() != programThread) return system();
    const Settings& settings = GetSettings();
    CalendarTime now;
    if (settings.clock == ClockSetting::Replay) {
        const ClockReading reading = ReplayedCalendar().Read();
        now = Truncated({reading.value, reading.nanoseconds}, precision);
    } else if (settings.clock == ClockSetting::Fixed) {
        const uint64_t elapsed = fixedElapsed.load();
        now = Truncated({settings.epoch + static_cast<int64_t>(elapsed / 1000),
                         static_cast<int64_t>(elapsed % 1000) * 1'000'000},
                        precision);
    } else {
        now = system();
    }
    recorded.Note(now.seconds, now.nanoseconds);
    return now;
}

void ClockSleep(uint32_t milliseconds) {
    FinishPendingFrame();  // the program waits: its last frame shows meanwhile
    const Settings& settings = GetSettings();
    if (settings.clock == ClockSetting::Replay) return;
    if (settings.clock == ClockSetting::Fixed) {
        fixedElapsed += milliseconds;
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
    if (GetSettings().clock == ClockSetting::Fixed) fixedElapsed += GetSettings().clockStep;
}

uint64_t CurrentTick() {
    return tick.load();
}

}  // namespace platform
