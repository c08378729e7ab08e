// The engine's window: placement on the screen, the client area, the captured
// frame, custom cursors and focus, and settings that cannot be read.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <fstream>

#include "core/probe.h"

namespace {

using Settings = std::map<std::string, std::string>;

// One placement case: the requested size and the first trace line expected for it.
struct Placement {
    int width, height;
    std::string window;  // the trace line
};

// On a 1920 x 1080 screen, an 800 x 600 request is centred at (560, 240), and a 0 x 0 request sits
// at the centre point (960, 540). Each client area is the kept size less 16 by 39.
TEST(AppWindow, IsPlacedOnTheScreenAsRequested) {
    const Placement cases[] = {
        {800, 600, "window 560 240 800 600 client 784 561"},
        {2000, 600, "window 0 240 1920 600 client 1904 561"},
        {800, 1100, "window 560 0 800 1100 client 784 1061"},
        {800, 1110, "window 560 0 800 1050 client 784 1011"},
        {800, 1050, "window 560 15 800 1050 client 784 1011"},
        {0, 0, "window 960 540 0 0 client 0 0"},
    };
    for (const Placement& c : cases) {
        ProbeRun run =
            RunProbe({"--width", std::to_string(c.width), "--height", std::to_string(c.height)},
                     {{"ZOLT_FRAMES", "1"}, {"ZOLT_SCREEN", "1920x1080"}});
        // ASSERT stops the whole test at the first case that fails, not only that case.
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_FALSE(run.trace.empty());
        EXPECT_EQ(run.trace[0], c.window) << c.width << " x " << c.height;
    }
}

// 784 x 561 is the client area the placement cases give an 800 x 600 window.
TEST(AppWindow, CapturedFrameIsOpaqueBlueOfTheClientSize) {
    std::string dir = testing_support::MakeTempDir();
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "3"}, {"ZOLT_CAPTURE", dir}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    int w, h, channels;
    // The frame of the last of 3 ticks is named by its six-digit tick number; requesting 4
    // channels makes every pixel four RGBA bytes, whatever the file holds.
    unsigned char* pixels = stbi_load((dir + "/frame-000003.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << run.result.err;
    EXPECT_EQ(w, 784);
    EXPECT_EQ(h, 561);
    size_t notBlue = 0;
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 4 * i;
        // Only opaque, pure blue pixels count as blue; any other byte makes the pixel count
        // against the test.
        notBlue += !(p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255);
    }
    EXPECT_EQ(notBlue, 0u);
    stbi_image_free(pixels);
}

// With ticks 2 and 4 chosen, only their files may exist; the other three ticks must leave none.
TEST(AppWindow, ChosenTicksAreCapturedByNumber) {
    std::string dir = testing_support::MakeTempDir();
    ProbeRun run =
        RunProbe({}, {{"ZOLT_FRAMES", "5"}, {"ZOLT_CAPTURE", dir}, {"ZOLT_CAPTURE_FRAMES", "2,4"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    for (int tick = 1; tick <= 5; ++tick) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", tick);
        EXPECT_EQ(std::ifstream(dir + name).good(), tick == 2 || tick == 4) << name;
    }
}

// A 2 x 2 cursor in the .cur format: one 32-bit image with its hot spot at (1, 0).
std::string TinyCursor() {
    // Encode 16- and 32-bit values low byte first, as the file's fields are laid out.
    auto u16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    auto u32 = [&](int v) { return u16(v & 0xFFFF) + u16((v >> 16) & 0xFFFF); };
    std::string pixels(2 * 2 * 4, '\xFF');
    std::string mask(2 * 4, '\0');
    std::string dib = u32(40) + u32(2) + u32(4) + u16(1) + u16(32) + u32(0) +
                      u32(static_cast<int>(pixels.size() + mask.size())) + u32(0) + u32(0) +
                      u32(0) + u32(0) + pixels + mask;
    return u16(0) + u16(2) + u16(1) + std::string{2, 2, 0, 0} + u16(1) + u16(0) +
           u32(static_cast<int>(dib.size())) + u32(22) + dib;
}

// The third argument is the input script: focus goes out at tick 2 and comes back at tick 4 of 6.
TEST(AppWindow, CursorFileIsInstalledAtCreationAndAtEveryFocus) {
    // This run serves only for its folder, into which the cursor file is written.
    ProbeRun setup = RunProbe({"--no-setup"}, {});
    std::string cursor = setup.dir + "/arrow.cur";
    testing_support::WriteFile(cursor, TinyCursor());
    ProbeRun run = RunProbe({"--window", "--cursor", cursor}, {{"ZOLT_FRAMES", "6"}},
                            "2 focus out\n4 focus in\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<std::string> cursorLines;
    for (auto& line : run.trace) {
        // Only lines that start with "cursor" are kept, in trace order.
        if (line.rfind("cursor", 0) == 0) cursorLines.push_back(line);
    }
    // Created, then the window gains focus only when focus comes in (it is never
    // shown); each loss restores, and the unload restores once more.
    std::vector<std::string> expected = {"cursor set " + cursor, "cursor set " + cursor,
                                         "cursor restore", "cursor restore"};
    EXPECT_EQ(cursorLines, expected);
}

// Four bad files are tried: an empty one, one cut 5 bytes short, plain text, and one never
// written, which "-" marks.
TEST(AppWindow, UnusableCursorFilesChangeNothing) {
    ProbeRun setup = RunProbe({"--no-setup"}, {});
    std::string full = TinyCursor();
    const std::pair<const char*, std::string> files[] = {
        {"empty.cur", ""},
        {"truncated.cur", full.substr(0, full.size() - 5)},
        {"text.cur", "not a cursor at all"},
        {"missing.cur", "-"}};
    for (auto& [name, content] : files) {
        std::string path = setup.dir + "/" + name;
        if (content != "-") testing_support::WriteFile(path, content);
        ProbeRun run =
            RunProbe({"--window", "--cursor", path}, {{"ZOLT_FRAMES", "2"}}, "1 focus in\n");
        ASSERT_EQ(run.result.exitCode, 0) << name << run.result.err;
        EXPECT_EQ(run.CountTraced("cursor set"), 0) << name;
        // Both frames are still presented, one present line per tick.
        EXPECT_EQ(run.CountTraced("present "), 2) << name;
        // Told once, though the window installs its cursor at creation and at focus.
        EXPECT_EQ(run.CountTraced("missing " + path + ": no cursor file that can be read"), 1)
            << name;
    }
}

// Each unreadable setting ends the run with status 2 and a message naming that setting.
TEST(PlatformSettings, UnreadableSettingsStopTheProgramNamingThem) {
    const std::pair<Settings, std::string> cases[] = {
        {{{"ZOLT_SCREEN", "big"}}, "ZOLT_SCREEN"},
        {{{"ZOLT_CLOCK", "fixed:fast"}}, "ZOLT_CLOCK"},
        {{{"ZOLT_VIDEO", "tv"}}, "ZOLT_VIDEO"},
        {{{"ZOLT_FRAMES", "0"}}, "ZOLT_FRAMES"},
        {{{"ZOLT_INPUT", "/nonexistent/script"}}, "ZOLT_INPUT"},
        {{{"ZOLT_INPUT", "/"}}, "ZOLT_INPUT"},  // a folder is no script
        {{{"ZOLT_LOG", "loud"}}, "ZOLT_LOG"},
    };
    for (auto& [settings, name] : cases) {
        ProbeRun run = RunProbe({}, settings);
        EXPECT_EQ(run.result.exitCode, 2) << name;
        EXPECT_NE(run.result.err.find(name), std::string::npos) << run.result.err;
    }
    ProbeRun bad = RunProbe({}, {}, "1 key down 30\n2 jump high\n");
    EXPECT_EQ(bad.result.exitCode, 2);
    EXPECT_NE(bad.result.err.find("input.txt:2: unknown event 'jump high'"), std::string::npos)
        << bad.result.err;
}

// The files the platform writes get their missing folders; a path that still
// cannot be written stops the program with a message and status 2, at start,
// or at the first write that fails.
TEST(PlatformSettings, OutputPathsGetTheirFoldersOrStopTheProgram) {
    // Every nested folder is missing, and each is created: the trace, the mix and the tick-2
    // capture all appear.
    const std::string dir = testing_support::MakeTempDir();
    ProbeRun made = RunProbe({}, {{"ZOLT_TRACE", dir + "/t/a/trace.txt"},
                                  {"ZOLT_AUDIO", "wav:" + dir + "/w/b/sound.wav"},
                                  {"ZOLT_CAPTURE", dir + "/c/d"},
                                  {"ZOLT_FRAMES", "2"}});
    EXPECT_EQ(made.result.exitCode, 0) << made.result.err;
    for (const char* file : {"/t/a/trace.txt", "/w/b/sound.wav", "/c/d/frame-000002.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
    }

    // A plain file where a folder is needed blocks creation under it, so each output below must
    // fail with status 2.
    testing_support::WriteFile(dir + "/plain", "a file where a folder should be");
    const std::string blocked = dir + "/plain/sub";
    const std::pair<std::string, std::string> cases[] = {
        {"ZOLT_TRACE", blocked + "/trace.txt"},
        {"ZOLT_AUDIO", "wav:" + blocked + "/sound.wav"},
        {"ZOLT_CAPTURE", blocked},
        {"ZOLT_TRACE", "/dev/full"},  // opens, but takes no line
    };
    for (const auto& [name, value] : cases) {
        ProbeRun run = RunProbe({}, {{name, value}, {"ZOLT_FRAMES", "2"}});
        EXPECT_EQ(run.result.exitCode, 2) << name << " " << value;
        EXPECT_NE(run.result.err.find(name + ": cannot write"), std::string::npos)
            << run.result.err;
    }
}

// The test runs only when the card list names no sound cards or cannot be read.
TEST(PlatformSettings, WithoutASoundCardOneMessageSaysSoundGoesNowhere) {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    struct Case {
        std::string audio, log;
        int messages;
    };
    // A default or explicit audio device each give exactly one message; logging turned off gives
    // none, and no ALSA line may reach stderr in any case.
    for (const Case& c : {Case{"", "", 1}, Case{"device", "warn", 1}, Case{"", "off", 0}}) {
        ProbeRun run =
            RunProbe({}, {{"ZOLT_FRAMES", "3"}, {"ZOLT_AUDIO", c.audio}, {"ZOLT_LOG", c.log}});
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        std::vector<std::string> err = testing_support::Lines(run.result.err);
        int told = 0, alsa = 0;
        for (const std::string& line : err) {
            told += line.rfind("zolt: no audio device", 0) == 0 &&
                    line.find("sound goes nowhere") != std::string::npos;
            alsa += line.rfind("ALSA", 0) == 0;
        }
        EXPECT_EQ(told, c.messages) << "ZOLT_AUDIO=" << c.audio << "\n" << run.result.err;
        EXPECT_EQ(alsa, 0) << run.result.err;
    }
}

}  // namespace
