// The frame loop, end to end: the probe program runs headless on a fixed clock
// and its trace and output show what each tick did.
#include <gtest/gtest.h>

#include "support/frame_probe_run.h"

namespace {

using Settings = std::map<std::string, std::string>;

// With no frame function, each of the 5 ticks still presents, and the loop ends when the tick
// count runs out.
TEST(FrameLoop, NullCallbackPresentsEveryTickUntilTheWindowCloses) {
    ProbeRun run = RunProbe({"--null"}, {{"ZOLT_FRAMES", "5"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("present "), 5);
    for (int tick = 1; tick <= 5; ++tick)
        EXPECT_TRUE(run.Traced("present " + std::to_string(tick)));
    // The frame function was never called, so the probe reports 0 frames.
    EXPECT_EQ(run.out.back(), "returned after 0 frames");
}

// Quitting at the third call is checked together with starting the loop a second time after it has
// ended.
TEST(FrameLoop, QuitFromTheFrameFunctionFinishesThatPassThenEndsTheLoopForGood) {
    ProbeRun run = RunProbe({"--quit-at", "3", "--run-twice"}, {{"ZOLT_FRAMES", "50"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_TRUE(run.Traced("present 3"));  // the quitting pass still draws
    EXPECT_FALSE(run.Traced("present 4"));
    ASSERT_EQ(run.out.size(), 5u);
    EXPECT_EQ(run.out[3], "returned after 3 frames");
    // The three lines before these are the frame function's own output; the second run adds none.
    EXPECT_EQ(run.out[4], "returned again after 3 frames");  // at once, no frame
}

// A close scripted at tick 3 takes effect before that tick draws, so only ticks 1 and 2 present.
TEST(FrameLoop, ScriptedCloseEndsTheLoopBeforeItsTick) {
    ProbeRun run = RunProbe({}, {}, "3 close\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("present "), 2);
    EXPECT_EQ(run.out.back(), "returned after 2 frames");
}

// Window setup alone draws every tick without a show line; the full setup, run second, shows
// exactly once.
TEST(FrameLoop, WindowIniAloneNeverShowsTheWindowButPresents) {
    ProbeRun run = RunProbe({"--window"}, {{"ZOLT_FRAMES", "3"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("show"), 0);
    EXPECT_EQ(run.CountTraced("present "), 3);

    ProbeRun full = RunProbe({}, {{"ZOLT_FRAMES", "3"}});
    EXPECT_EQ(full.CountTraced("show"), 1);
}

TEST(FrameLoop, LostDeviceCallsTheFrameFunctionAndSleeps20MsPerTickWithoutDrawing) {
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "6"}}, "2 device lost\n5 device ok\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    // Ticks 2 to 4 have the lost device, and each adds a 20 ms sleep to the 10 ms step: tick 3
    // comes at 20 + 10 + 20 = 50.
    std::vector<std::string> expected = {"frame 1 time 10", "frame 2 time 20",  "frame 3 time 50",
                                         "frame 4 time 80", "frame 5 time 110", "frame 6 time 120"};
    ASSERT_GE(run.out.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(run.out[i], expected[i]);
    for (int tick : {2, 3, 4}) EXPECT_FALSE(run.Traced("present " + std::to_string(tick)));
    for (int tick : {1, 5, 6}) EXPECT_TRUE(run.Traced("present " + std::to_string(tick)));
}

// The reset must fall between the presents of ticks 2 and 3, so the tick that needs it still
// draws.
TEST(FrameLoop, DeviceNeedingResetIsResetAndDrawsInTheSameTick) {
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "4"}}, "3 device notreset\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    auto reset = std::find(run.trace.begin(), run.trace.end(), "reset");
    ASSERT_NE(reset, run.trace.end());
    ASSERT_NE(reset + 1, run.trace.end());
    EXPECT_EQ(*(reset - 1), "present 2");
    EXPECT_EQ(*(reset + 1), "present 3");
    EXPECT_EQ(run.CountTraced("reset"), 1);
}

// An error at tick 3 stops that tick's present, shows one message box, ends the loop after the
// third call and also writes the message to stderr.
TEST(FrameLoop, DriverErrorShowsOneMessageBoxAndEndsTheLoop) {
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "50"}}, "3 device error\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("messagebox "), 1);
    EXPECT_TRUE(run.Traced("messagebox Internal Driver Error...Exiting"));
    EXPECT_FALSE(run.Traced("present 3"));
    EXPECT_EQ(run.out.back(), "returned after 3 frames");
    EXPECT_NE(run.result.err.find("Internal Driver Error...Exiting"), std::string::npos);
}

// With ZOLT_DEVICE set to none nothing presents, yet the frame function is called on all 4 ticks.
TEST(FrameLoop, WithoutADeviceTheFrameFunctionStillRunsEveryTick) {
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "4"}, {"ZOLT_DEVICE", "none"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("present "), 0);
    EXPECT_EQ(run.out.back(), "returned after 4 frames");
}

TEST(FrameLoop, RenderBeforeSetUpDoesNothing) {
    ProbeRun run = RunProbe({"--render-first", "--no-setup"}, {});
    EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
    // Only the unload's restoring of the cursors is seen.
    EXPECT_EQ(run.trace, std::vector<std::string>{"cursor restore"});
}

// A second setup adds a second window line, and the loop still presents on each of the 3 ticks.
TEST(FrameLoop, RepeatedSetUpMakesASecondWindowAndKeepsRunning) {
    ProbeRun run = RunProbe({"--setup-twice"}, {{"ZOLT_FRAMES", "3"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("window "), 2);
    EXPECT_EQ(run.CountTraced("present "), 3);
}

}  // namespace
