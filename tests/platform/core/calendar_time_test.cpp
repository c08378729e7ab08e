// The calendar time a program reads through the C library: under a fixed clock
// ZOLT_EPOCH plus the milliseconds the clock has moved, through every call of
// the program's thread; under a real clock, and on other threads, the system's
// own. Other clocks are never touched.
#include <gtest/gtest.h>

#include <ctime>
#include <map>
#include <string>

#include "support/run_program.h"

namespace {

using Settings = std::map<std::string, std::string>;

// The probe's lines by their first word; the second reading after Sleep(1500)
// under the same word with "+" added.
std::map<std::string, std::string> RunCalendarProbe(const Settings& settings) {
    testing_support::ProgramResult run =
        testing_support::RunProgram(ZOLT_CALENDAR_PROBE, {}, settings);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::map<std::string, std::string> readings;
    for (const std::string& line : testing_support::Lines(run.out)) {
        const size_t space = line.find(' ');
        std::string name = line.substr(0, space);
        while (readings.count(name)) name += "+";
        readings[name] = line.substr(space + 1);
    }
    return readings;
}

TEST(CalendarTime, FixedClockGivesTheEpochPlusItsMovementToEveryCall) {
    struct Case {
        Settings settings;
        std::string start, later;  // seconds since 1970 before and after the sleep
        std::string slept;         // what timeGetTime reads after it
    };
    const Case cases[] = {
        {{{"ZOLT_CLOCK", "fixed:16"}, {"ZOLT_EPOCH", "1700000000"}},
         "1700000000",
         "1700000001",
         "1500"},
        // The millisecond reading wraps; the calendar goes on.
        {{{"ZOLT_CLOCK", "fixed:16:4294967000"}, {"ZOLT_EPOCH", "1700000000"}},
         "1700000000",
         "1700000001",
         "1204"},
        // Without ZOLT_EPOCH: 2000-01-01 00:00:00 UTC.
        {{{"ZOLT_CLOCK", "fixed:5"}}, "946684800", "946684801", "1500"},
    };
    for (const Case& c : cases) {
        const long long before = std::time(nullptr);
        auto r = RunCalendarProbe(c.settings);
        const std::string label = c.settings.at("ZOLT_CLOCK");
        EXPECT_EQ(r["time"], c.start) << label;
        EXPECT_EQ(r["gettimeofday"], c.start + ".000000") << label;
        EXPECT_EQ(r["system_clock"], c.start + "000000") << label;
        for (const char* call : {"realtime", "coarse", "timespec_get"}) {
            EXPECT_EQ(r[call], c.start + ".000000000") << label << " " << call;
            EXPECT_EQ(r[std::string(call) + "+"], c.later + ".500000000") << label << " " << call;
        }
        EXPECT_EQ(r["time+"], c.later) << label;
        EXPECT_EQ(r["gettimeofday+"], c.later + ".500000") << label;
        EXPECT_EQ(r["system_clock+"], c.later + "500000") << label;
        // Sleep returns at once; the monotonic clock is the system's own.
        const std::string slept = r["slept"];
        EXPECT_LT(std::stoll(slept), 1000) << label << ": " << slept;
        EXPECT_EQ(slept.substr(slept.find(' ')), " clock " + c.slept) << label;
        // Another thread reads the system's calendar.
        EXPECT_GE(std::stoll(r["thread"]), before) << label;
    }
}

TEST(CalendarTime, RealClockLeavesTheSystemsCalendar) {
    const long long before = std::time(nullptr);
    auto r = RunCalendarProbe({{"ZOLT_EPOCH", "1700000000"}});
    const long long after = std::time(nullptr);
    for (const char* call : {"time", "gettimeofday", "realtime", "timespec_get"}) {
        const long long seconds = std::stoll(r[call]);
        EXPECT_GE(seconds, before) << call;
        EXPECT_LE(seconds, after) << call;
    }
    EXPECT_GE(std::stoll(r["slept"]), 1500);  // a real sleep
}

TEST(CalendarTime, UnreadableEpochStopsTheProgramNamingIt) {
    for (const char* value : {"-1", "soon", "1e9", "253402300800"}) {
        testing_support::ProgramResult run = testing_support::RunProgram(
            ZOLT_CALENDAR_PROBE, {}, {{"ZOLT_CLOCK", "fixed:16"}, {"ZOLT_EPOCH", value}});
        EXPECT_EQ(run.exitCode, 2) << value;
        EXPECT_NE(run.err.find("ZOLT_EPOCH"), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "") << value;
    }
}

}  // namespace
