/*
 * Helpers behind the demo tests. RunDemo gives each run a fresh temp folder and sets headless
 * video, the given clock, the mix recorded as WAV, frame capture and a trace. It writes the input
 * script when there is one, runs the program, and then reads back the trace and the mix. Frame
 * loads a captured picture by tick, Rms measures loudness over a span of seconds, and Click builds
 * script lines for one button press.
 */
#include "demos/demo_run.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>

namespace demos_test {

std::vector<float> LoadSound(const std::string& path, int& rate) {
    const Sound sound = ReadWav(path);
    rate = sound.rate;
    return sound.Mono();
}

// Both ends are clamped to the samples, and an empty span gives 0. For example, at rate 1000, from
// 0.5 to 1.0 averages samples 500 through 999.
double Rms(const std::vector<float>& samples, int rate, double from, double to) {
    const size_t first = static_cast<size_t>(std::max(0.0, from) * rate);
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

Picture DemoRun::Frame(int tick) const {
    char name[40];
    // Uses the same six-digit tick name the platform gives its capture files.
    std::snprintf(name, sizeof name, "/capture/frame-%06d.png", tick);
    return ReadPicture(dir + name);
}

DemoRun RunDemo(const std::string& program, const std::string& dataDir, int ticks,
                const std::string& script, const std::vector<int>& frames,
                const std::string& clock) {
    DemoRun run;
    run.dir = testing_support::MakeTempDir();
    std::map<std::string, std::string> settings = {{"ZOLT_VIDEO", "headless"},
                                                   {"ZOLT_CLOCK", clock},
                                                   {"ZOLT_AUDIO", "wav:" + run.MixPath()},
                                                   {"ZOLT_CAPTURE", run.dir + "/capture"},
                                                   {"ZOLT_TRACE", run.dir + "/trace.txt"}};
    // With 0 ticks, no frame count and no capture list are passed, so the program runs until it
    // ends by itself.
    if (ticks > 0) {
        settings["ZOLT_FRAMES"] = std::to_string(ticks);
        // With no frames given, only the last tick's frame is requested.
        settings["ZOLT_CAPTURE_FRAMES"] =
            testing_support::CommaList(frames.empty() ? std::vector<int>{ticks} : frames);
    }
    // An empty script passes no input setting at all.
    if (!script.empty()) {
        testing_support::WriteFile(run.dir + "/input.txt", script);
        settings["ZOLT_INPUT"] = run.dir + "/input.txt";
    }
    run.result = testing_support::RunProgram(program, {}, settings, 240, dataDir);
    run.trace = testing_support::ReadLines(run.dir + "/trace.txt");
    run.sound = LoadSound(run.MixPath(), run.rate);
    return run;
}

// The cursor moves and the button goes down on the same tick, and it is released on tick up.
// Click(10, 20, 3, 5) gives "3 cursor 10 20", "3 mouse down 0" and "5 mouse up 0".
std::string Click(int x, int y, int down, int up) {
    return std::to_string(down) + " cursor " + std::to_string(x) + " " + std::to_string(y) + "\n" +
           std::to_string(down) + " mouse down 0\n" + std::to_string(up) + " mouse up 0\n";
}

}  // namespace demos_test
