/*
 * Runs a demo program with ZOLT_ settings for headless video, a fixed clock, scripted input and
 * capture, then reads back what it wrote: frames by tick number and the mix as mono floats.
 * ReadWave walks a WAV file's chunks, LoadSound averages its channels and scales them to -1..1,
 * and Rms measures loudness over a span of seconds. The constructor runs the program and loads its
 * sound.wav before returning, so rate and sound are filled once it returns.
 */
#include "demos_large/demo_run.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <map>

namespace {

// The 16-bit samples of a WAV file's data chunk, with its channel count and rate.
std::vector<int16_t> ReadWave(const std::string& path, int& channels, int& rate) {
    std::ifstream in(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<int16_t> samples;
    auto u32 = [&](size_t at) {
        uint32_t v;
        std::memcpy(&v, bytes.data() + at, 4);
        return v;
    };
    // Chunks begin after the 12-byte RIFF header; each has a 4-byte tag and a 4-byte size, which
    // u32 reads in the machine's byte order.
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const uint32_t size = u32(at + 4);
        if (std::memcmp(bytes.data() + at, "fmt ", 4) == 0 && at + 16 <= bytes.size()) {
            // Only the low byte of the channel count, at offset 2 of the fmt body, is taken; the
            // rate follows at offset 4.
            channels = static_cast<uint8_t>(bytes[at + 10]);
            rate = static_cast<int>(u32(at + 12));
        } else if (std::memcmp(bytes.data() + at, "data", 4) == 0) {
            // A data size that runs past the file's end is cut to the bytes present, then halved
            // into samples: 1000 bytes left after the chunk header give 500 samples.
            const size_t n = std::min<size_t>(size, bytes.size() - at - 8) / 2;
            samples.resize(n);
            std::memcpy(samples.data(), bytes.data() + at + 8, n * 2);
            break;
        }
        // Odd-sized chunks carry one pad byte, so a 7-byte chunk moves at on by 16.
        at += 8 + size + (size & 1);
    }
    // A file with no data chunk, or a file that cannot be read, yields no samples and leaves
    // channels and rate as they were passed in.
    return samples;
}

}  // namespace

Picture LoadPicture(const std::string& path) {
    return testing_support::ReadPicture(path);
}

std::vector<float> LoadSound(const std::string& path, int& rate) {
    // Starts at 1 so that a file without a fmt chunk is read as mono; rate keeps whatever the
    // caller held.
    int channels = 1;
    std::vector<int16_t> raw = ReadWave(path, channels, rate);
    // Trailing samples that don't fill a whole frame are dropped.
    std::vector<float> mono(raw.size() / std::max(channels, 1));
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += raw[i * channels + c];
        // A stereo frame of 16384 and 16384 gives 0.5; 16384 and -16384 cancel to 0.
        mono[i] = sum / channels / 32768.0f;
    }
    return mono;
}

double Rms(const std::vector<float>& samples, int rate, double from, double to) {
    // Seconds become sample indices by truncation, and the span is clipped to the samples present:
    // at rate 1000, 0.25 to 3.9 s sums samples 250 to 3899.
    const size_t first = static_cast<size_t>(std::max(0.0, from) * rate);
    const size_t last = std::min(samples.size(), static_cast<size_t>(to * rate));
    double sum = 0;
    for (size_t i = first; i < last; ++i) sum += double(samples[i]) * samples[i];
    // An empty or reversed span gives 0 instead of dividing by zero.
    return last > first ? std::sqrt(sum / double(last - first)) : 0;
}

DemoRun::DemoRun(const std::string& name, const std::string& program, const std::string& input,
                 const std::vector<int>& frames, int lastTick, const std::string& clock)
    : dir(testing_support::MakeTempDir()) {
    std::string list = testing_support::CommaList(frames);
    testing_support::WriteFile(dir + "/input.txt", input);
    // Each setting fixes one part of the run: headless video, the clock, the tick count, the WAV
    // file the mix goes to, the capture folder, the ticks to capture and the scripted input file.
    std::map<std::string, std::string> settings = {{"ZOLT_VIDEO", "headless"},
                                                   {"ZOLT_CLOCK", clock},
                                                   {"ZOLT_FRAMES", std::to_string(lastTick)},
                                                   {"ZOLT_AUDIO", "wav:" + dir + "/sound.wav"},
                                                   {"ZOLT_CAPTURE", dir},
                                                   {"ZOLT_CAPTURE_FRAMES", list},
                                                   {"ZOLT_INPUT", dir + "/input.txt"}};
    // The program runs in its demo's folder under DEMOS_DATA_DIR, and its files are read back only
    // after this call returns.
    result = testing_support::RunProgram(program, {}, settings, 240,
                                         std::string(DEMOS_DATA_DIR) + "/" + name);
    sound = LoadSound(dir + "/sound.wav", rate);
}

Picture DemoRun::Frame(int tick) const {
    char name[40];
    // Tick 64 gives /frame-000064.png, the name under which the capture writes that tick.
    std::snprintf(name, sizeof name, "/frame-%06d.png", tick);
    return LoadPicture(dir + name);
}
