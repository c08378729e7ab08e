// The engine's window: placement on the screen, the client area, the captured
// frame, custom cursors and focus.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <fstream>

#include "support/frame_probe_run.h"

namespace {

// Each case is a requested size and the exact first trace line expected on a 1920 x 1080 screen.
struct Placement {
    int width, height;
    std::string window;  // the trace line
};

TEST(AppWindow, IsPlacedOnTheScreenAsRequested) {
    // For 800 x 600, x = (1920 - 800) / 2 = 560 and y = (1080 - 600) / 2 = 240, and the client
    // area is 16 narrower and 39 shorter; a 2000-wide request is cut to 1920 at x 0, and the
    // height cases show where a tall window is cut and where it is not.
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
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        ASSERT_FALSE(run.trace.empty());
        // Only the first trace line is compared, since it carries the placement.
        EXPECT_EQ(run.trace[0], c.window) << c.width << " x " << c.height;
    }
}

TEST(AppWindow, CapturedFrameIsOpaqueBlueOfTheClientSize) {
    std::string dir = testing_support::MakeTempDir();
    ProbeRun run = RunProbe({}, {{"ZOLT_FRAMES", "3"}, {"ZOLT_CAPTURE", dir}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    int w, h, channels;
    // Asking stb_image for 4 channels gives RGBA whatever the PNG holds, so p[3] is always the
    // alpha.
    unsigned char* pixels = stbi_load((dir + "/frame-000003.png").c_str(), &w, &h, &channels, 4);
    ASSERT_NE(pixels, nullptr) << run.result.err;
    EXPECT_EQ(w, 784);
    EXPECT_EQ(h, 561);
    size_t notBlue = 0;
    // Every pixel must be (0, 0, 255, 255); a single pixel of any other colour fails the count.
    for (int i = 0; i < w * h; ++i) {
        const unsigned char* p = pixels + 4 * i;
        notBlue += !(p[0] == 0 && p[1] == 0 && p[2] == 255 && p[3] == 255);
    }
    EXPECT_EQ(notBlue, 0u);
    stbi_image_free(pixels);
}

TEST(AppWindow, ChosenTicksAreCapturedByNumber) {
    std::string dir = testing_support::MakeTempDir();
    ProbeRun run =
        RunProbe({}, {{"ZOLT_FRAMES", "5"}, {"ZOLT_CAPTURE", dir}, {"ZOLT_CAPTURE_FRAMES", "2,4"}});
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    for (int tick = 1; tick <= 5; ++tick) {
        char name[32];
        std::snprintf(name, sizeof name, "/frame-%06d.png", tick);
        // With ZOLT_CAPTURE_FRAMES set to 2,4, files for ticks 1, 3 and 5 must not exist.
        EXPECT_EQ(std::ifstream(dir + name).good(), tick == 2 || tick == 4) << name;
    }
}

// A 2 x 2 cursor in the .cur format: one 32-bit image with its hot spot at (1, 0).
std::string TinyCursor() {
    // Values are written little-endian, low byte first, as the .cur format stores them.
    auto u16 = [](int v) { return std::string{char(v & 0xFF), char((v >> 8) & 0xFF)}; };
    auto u32 = [&](int v) { return u16(v & 0xFFFF) + u16((v >> 16) & 0xFFFF); };
    std::string pixels(2 * 2 * 4, '\xFF');
    std::string mask(2 * 4, '\0');
    // The bitmap header gives height 4 for 2 rows because it counts the colour image and the mask
    // together; the mask rows are padded to 4 bytes each, hence 2 * 4 mask bytes.
    std::string dib = u32(40) + u32(2) + u32(4) + u16(1) + u16(32) + u32(0) +
                      u32(static_cast<int>(pixels.size() + mask.size())) + u32(0) + u32(0) +
                      u32(0) + u32(0) + pixels + mask;
    // The 6-byte file header and the 16-byte directory entry put the image at offset 22; in a .cur
    // entry the two 16-bit fields after the sizes hold the hot spot, here x 1 and y 0.
    return u16(0) + u16(2) + u16(1) + std::string{2, 2, 0, 0} + u16(1) + u16(0) +
           u32(static_cast<int>(dib.size())) + u32(22) + dib;
}

TEST(AppWindow, CursorFileIsInstalledAtCreationAndAtEveryFocus) {
    // Run without setup only to obtain a folder to write the cursor file into.
    ProbeRun setup = RunProbe({"--no-setup"}, {});
    std::string cursor = setup.dir + "/arrow.cur";
    testing_support::WriteFile(cursor, TinyCursor());
    ProbeRun run = RunProbe({"--window", "--cursor", cursor}, {{"ZOLT_FRAMES", "6"}},
                            "2 focus out\n4 focus in\n");
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<std::string> cursorLines;
    for (auto& line : run.trace) {
        // rfind from position 0 keeps only lines that start with "cursor".
        if (line.rfind("cursor", 0) == 0) cursorLines.push_back(line);
    }
    // Created, then the window gains focus only when focus comes in (it is never
    // shown); each loss restores, and the unload restores once more.
    std::vector<std::string> expected = {"cursor set " + cursor, "cursor set " + cursor,
                                         "cursor restore", "cursor restore"};
    EXPECT_EQ(cursorLines, expected);
}

// An empty file, a file cut 5 bytes short, plain text and a path with no file must each leave the
// cursor alone and the loop running.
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
        // "-" marks the case whose file is never written.
        if (content != "-") testing_support::WriteFile(path, content);
        ProbeRun run =
            RunProbe({"--window", "--cursor", path}, {{"ZOLT_FRAMES", "2"}}, "1 focus in\n");
        ASSERT_EQ(run.result.exitCode, 0) << name << run.result.err;
        // No cursor is set, both ticks still present, and the missing-file message is printed
        // exactly once.
        EXPECT_EQ(run.CountTraced("cursor set"), 0) << name;
        EXPECT_EQ(run.CountTraced("present "), 2) << name;
        // Told once, though the window installs its cursor at creation and at focus.
        EXPECT_EQ(run.CountTraced("missing " + path + ": no cursor file that can be read"), 1)
            << name;
    }
}

}  // namespace
