// A run recorded with ZOLT_RECORD and played again with ZOLT_CLOCK=replay: the
// programs print what each frame read (the clock, the calendar, the input), and
// the replay prints the same, though the recorded run read a real clock.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "support/run_program.h"

namespace {

using Settings = std::map<std::string, std::string>;
using testing_support::Lines;
using testing_support::ProgramResult;
using testing_support::RunProgram;

struct Recorded {
    ProgramResult run;
    ProgramResult replay;
    std::vector<std::string> recording;  // the file's lines
    std::string file;
};

// Runs program headless with settings and ZOLT_RECORD, then again from the
// recording alone.
Recorded RecordAndReplay(const std::string& program, const std::vector<std::string>& args,
                         Settings settings) {
    Recorded r;
    const std::string dir = testing_support::MakeTempDir();
    r.file = dir + "/run.rec";
    settings["ZOLT_VIDEO"] = "headless";
    settings["ZOLT_AUDIO"] = "null";
    settings["ZOLT_RECORD"] = r.file;
    r.run = RunProgram(program, args, settings);
    r.recording = testing_support::ReadLines(r.file);
    r.replay = RunProgram(program, args,
                          {{"ZOLT_VIDEO", "headless"},
                           {"ZOLT_AUDIO", "null"},
                           {"ZOLT_CLOCK", "replay"},
                           {"ZOLT_INPUT", r.file}});
    return r;
}

bool Holds(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

TEST(RecordReplay, EveryFrameReadsTheRecordedClockAgain) {
    // Ended by the program's quit, and by the host after ZOLT_FRAMES ticks.
    const std::pair<std::vector<std::string>, Settings> runs[] = {
        {{"--quit-at", "40"}, {}},
        {{}, {{"ZOLT_FRAMES", "40"}}},
    };
    for (const auto& [args, settings] : runs) {
        Recorded r = RecordAndReplay(ZOLT_FRAME_PROBE, args, settings);
        ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
        ASSERT_EQ(r.replay.exitCode, 0) << r.replay.err;
        EXPECT_EQ(Lines(r.run.out).size(), 41u);  // 40 frames and the loop's return
        EXPECT_EQ(r.replay.out, r.run.out);
        EXPECT_EQ(r.recording.back(), "40 end");
        EXPECT_EQ(Holds(r.recording, "41 close"), settings.count("ZOLT_FRAMES") == 1);
    }
}

TEST(RecordReplay, CalendarCallsReadTheRecordedCalendarAgain) {
    Recorded r = RecordAndReplay(ZOLT_CALENDAR_PROBE, {}, {});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    ASSERT_EQ(r.replay.exitCode, 0) << r.replay.err;
    std::vector<std::string> run = Lines(r.run.out), replay = Lines(r.replay.out);
    ASSERT_EQ(run.size(), replay.size());
    for (size_t i = 0; i < run.size(); ++i) {
        if (run[i].rfind("thread ", 0) == 0) continue;  // another thread's: the system's
        if (run[i].rfind("slept ", 0) == 0) {
            // The replay does not sleep; timeGetTime after the sleep reads the same.
            EXPECT_EQ(replay[i].substr(replay[i].find(" clock")),
                      run[i].substr(run[i].find(" clock")));
        } else {
            EXPECT_EQ(replay[i], run[i]);
        }
    }
    // Six calendar calls each before and after: one line for each reading that
    // differs from the call before; time() and the coarse clock read apart.
    int readings = 0;
    for (const std::string& line : r.recording)
        readings += line.find(" calendar ") != std::string::npos;
    EXPECT_GE(readings, 4);
    EXPECT_LE(readings, 12);
}

TEST(RecordReplay, PollsReturnTheRecordedInputAgain) {
    const std::string calls =
        "KeyChek:30,KeyChek:57,MouseMoveX,MouseMoveY,RollingMouse,MouseLBPress,MouseRBPress,"
        "GetMouseX,GetMouseY";
    const std::string dir = testing_support::MakeTempDir();
    testing_support::WriteFile(dir + "/script.txt",
                               "3 key down 30\n4 key down 57\n6 key up 30\n"
                               "5 mouse move 7 -3\n5 mouse wheel 240\n7 mouse down 0\n"
                               "8 mouse down 1\n9 mouse up 0\n10 cursor 120 45\n"
                               "12 focus out\n14 focus in\n15 mouse move 2 2\n16 close\n");
    Recorded r = RecordAndReplay(ZOLT_INPUT_PROBE, {"--calls", calls},
                                 {{"ZOLT_INPUT", dir + "/script.txt"}});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    ASSERT_EQ(r.replay.exitCode, 0) << r.replay.err;
    EXPECT_EQ(Lines(r.run.out).size(), 15u);
    EXPECT_EQ(r.replay.out, r.run.out);
    // Lines only where the polls' answers change, at the tick they took effect.
    for (const char* line :
         {"3 key down 30", "4 key down 57", "6 key up 30", "5 mouse move 7 -3", "5 mouse wheel 240",
          "7 mouse down 0", "9 mouse up 0", "10 cursor 120 45", "12 focus out", "14 focus in",
          "15 mouse move 2 2", "16 close"}) {
        EXPECT_TRUE(Holds(r.recording, line)) << line;
    }
    int keyLines = 0;
    for (const std::string& line : r.recording) keyLines += line.find(" key ") != std::string::npos;
    // Space held through the focus's absence is no new line.
    EXPECT_EQ(keyLines, 3);
}

TEST(RecordReplay, DeviceConditionsFromOutsideAreRecordedAndReplayed) {
    // A lost device sleeps 20 ms a tick: the frames' times show where it was lost.
    const std::string dir = testing_support::MakeTempDir();
    testing_support::WriteFile(dir + "/script.txt",
                               "2 device lost\n5 device ok\n7 device notreset\n9 device error\n");
    Recorded r = RecordAndReplay(
        ZOLT_FRAME_PROBE, {},
        {{"ZOLT_INPUT", dir + "/script.txt"}, {"ZOLT_CLOCK", "fixed:10"}, {"ZOLT_FRAMES", "12"}});
    ASSERT_EQ(r.run.exitCode, 0) << r.run.err;
    ASSERT_EQ(r.replay.exitCode, 0) << r.replay.err;
    EXPECT_EQ(r.replay.out, r.run.out);
    EXPECT_EQ(r.replay.err, r.run.err);  // the driver error's message box, once
    for (const char* line : {"2 device lost", "5 device ok", "7 device notreset", "9 device error"})
        EXPECT_TRUE(Holds(r.recording, line)) << line;
}

TEST(RecordReplay, RecordingCutShortReplaysUpToWhereItEnds) {
    // A clock that moves every tick gives every tick a line.
    Recorded whole =
        RecordAndReplay(ZOLT_FRAME_PROBE, {}, {{"ZOLT_FRAMES", "40"}, {"ZOLT_CLOCK", "fixed:10"}});
    ASSERT_EQ(whole.run.exitCode, 0) << whole.run.err;
    // Lines of ticks up to 20 only, as a run killed in tick 21 leaves them.
    std::string cut;
    for (const std::string& line : whole.recording) {
        if (line[0] != '#' && std::stoi(line) > 20) break;
        cut += line + "\n";
    }
    const std::string file = testing_support::MakeTempDir() + "/cut.rec";
    testing_support::WriteFile(file, cut);
    ProgramResult replay =
        RunProgram(ZOLT_FRAME_PROBE, {},
                   {{"ZOLT_VIDEO", "headless"}, {"ZOLT_CLOCK", "replay"}, {"ZOLT_INPUT", file}});
    ASSERT_EQ(replay.exitCode, 0) << replay.err;
    std::vector<std::string> run = Lines(whole.run.out), again = Lines(replay.out);
    ASSERT_EQ(again.size(), 21u);
    for (size_t i = 0; i < 20; ++i) EXPECT_EQ(again[i], run[i]);
    EXPECT_EQ(again.back(), "returned after 20 frames");
}

TEST(RecordReplay, BadRecordingStopsTheProgramNamingTheLine) {
    const std::pair<std::string, std::string> cases[] = {
        {"0 clock 5 from 1\n1 clock 21", "run.rec:2: 'clock' takes MS from CALL"},
        {"0 clock 5 from 0\n", "run.rec:1: 'clock' takes MS from CALL"},
        {"0 clock 4294967296 from 1\n", "run.rec:1: 'clock' takes MS from CALL"},
        {"0 calendar 1765000000 from 1\n",
         "run.rec:1: 'calendar' takes SECONDS NANOSECONDS from CALL"},
        {"0 calendar 1765000000 1000000000 from 1\n",
         "run.rec:1: 'calendar' takes SECONDS NANOSECONDS from CALL"},
        {"3 clock 5 from 2\n3 clock 6 from 2\n",
         "run.rec:2: 'clock' reading not after the one before it"},
        {"4 clock 5 from 1\n3 clock 6 from 1\n",
         "run.rec:2: 'clock' reading not after the one before it"},
        {"1 clock 5 from 1\n2 mouse mo", "run.rec:2: unknown event 'mouse mo'"},
        {"1 clock 5 from 1\n2 mouse move 5", "run.rec:2: 'mouse move' takes 2 number(s)"},
        {"0 key down 30\n", "run.rec:1: '0' is not a tick number (1 or more)"},
        {"1 clock 5 from 1\n3 end 4\n", "run.rec:2: 'end' takes no number"},
        {"-1 clock 5 from 1\n", "run.rec:1: '-1' is not a tick number (0 or more)"},
    };
    const std::string dir = testing_support::MakeTempDir();
    for (const auto& [content, message] : cases) {
        testing_support::WriteFile(dir + "/run.rec", content);
        ProgramResult run = RunProgram(ZOLT_FRAME_PROBE, {},
                                       {{"ZOLT_VIDEO", "headless"},
                                        {"ZOLT_CLOCK", "replay"},
                                        {"ZOLT_INPUT", dir + "/run.rec"}});
        EXPECT_EQ(run.exitCode, 2) << content;
        EXPECT_NE(run.err.find(message), std::string::npos) << content << "\n" << run.err;
    }
    const std::pair<Settings, std::string> settings[] = {
        {{{"ZOLT_CLOCK", "replay"}}, "ZOLT_CLOCK: 'replay' needs the recording as ZOLT_INPUT"},
        {{{"ZOLT_RECORD", "/proc/no/such/file"}}, "ZOLT_RECORD: cannot write '/proc/no/such/file'"},
        {{{"ZOLT_RECORD", "-"}}, "ZOLT_RECORD: expected a file, got '-'"},
    };
    for (const auto& [values, message] : settings) {
        ProgramResult run = RunProgram(ZOLT_FRAME_PROBE, {}, values);
        EXPECT_EQ(run.exitCode, 2) << message;
        EXPECT_NE(run.err.find(message), std::string::npos) << run.err;
    }
}

}  // namespace
