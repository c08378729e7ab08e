// The platform's settings as a program meets them: values that cannot be read,
// the files it writes, and the sound that has no device.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/frame_probe_run.h"

namespace {

using Settings = std::map<std::string, std::string>;

// Each case gives the probe one setting it cannot read and expects status 2 with that setting's
// name somewhere in the error output.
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
    const std::string dir = testing_support::MakeTempDir();
    // Every output path lies below folders that do not exist yet, so a clean exit shows they were
    // made. Two frames are enough for the capture to write frame-000002.png.
    ProbeRun made = RunProbe({}, {{"ZOLT_TRACE", dir + "/t/a/trace.txt"},
                                  {"ZOLT_AUDIO", "wav:" + dir + "/w/b/sound.wav"},
                                  {"ZOLT_CAPTURE", dir + "/c/d"},
                                  {"ZOLT_FRAMES", "2"}});
    EXPECT_EQ(made.result.exitCode, 0) << made.result.err;
    for (const char* file : {"/t/a/trace.txt", "/w/b/sound.wav", "/c/d/frame-000002.png"}) {
        EXPECT_TRUE(std::filesystem::exists(dir + file)) << file;
    }

    // A plain file where a folder must go means no folder below it can be made, so every path
    // under blocked stays unwritable.
    testing_support::WriteFile(dir + "/plain", "a file where a folder should be");
    const std::string blocked = dir + "/plain/sub";
    const std::pair<std::string, std::string> cases[] = {
        {"ZOLT_TRACE", blocked + "/trace.txt"},
        {"ZOLT_AUDIO", "wav:" + blocked + "/sound.wav"},
        {"ZOLT_CAPTURE", blocked},
        {"ZOLT_TRACE", "/dev/full"},  // opens, but takes no line
    };
    // Each case runs alone for two frames. /dev/full opens but refuses writes, so it checks the
    // stop at the first failed write rather than at start.
    for (const auto& [name, value] : cases) {
        ProbeRun run = RunProbe({}, {{name, value}, {"ZOLT_FRAMES", "2"}});
        EXPECT_EQ(run.result.exitCode, 2) << name << " " << value;
        EXPECT_NE(run.result.err.find(name + ": cannot write"), std::string::npos)
            << run.result.err;
    }
}

// The test is skipped only when the cards file opens and its first line does not report no
// soundcards; a missing file counts as no card.
TEST(PlatformSettings, WithoutASoundCardOneMessageSaysSoundGoesNowhere) {
    std::ifstream cards("/proc/asound/cards");
    std::string first;
    if (cards && std::getline(cards, first) && first.find("no soundcards") == std::string::npos)
        GTEST_SKIP() << "this machine has a sound card";
    struct Case {
        std::string audio, log;
        int messages;
    };
    // An empty audio value and log "warn" each expect one message, and log "off" expects none.
    for (const Case& c : {Case{"", "", 1}, Case{"device", "warn", 1}, Case{"", "off", 0}}) {
        ProbeRun run =
            RunProbe({}, {{"ZOLT_FRAMES", "3"}, {"ZOLT_AUDIO", c.audio}, {"ZOLT_LOG", c.log}});
        EXPECT_EQ(run.result.exitCode, 0) << run.result.err;
        std::vector<std::string> err = testing_support::Lines(run.result.err);
        int told = 0, alsa = 0;
        for (const std::string& line : err) {
            // A line counts only if it starts with the prefix and says sound goes nowhere. ALSA's
            // own lines must never reach the error output.
            told += line.rfind("zolt: no audio device", 0) == 0 &&
                    line.find("sound goes nowhere") != std::string::npos;
            alsa += line.rfind("ALSA", 0) == 0;
        }
        EXPECT_EQ(told, c.messages) << "ZOLT_AUDIO=" << c.audio << "\n" << run.result.err;
        EXPECT_EQ(alsa, 0) << run.result.err;
    }
}

}  // namespace
