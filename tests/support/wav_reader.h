// Reads back the WAV files the tests meet: recorded mixes and the demos' sounds.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace testing_support {

// The 16-bit PCM samples of a WAV file, interleaved, as the file holds them.
struct Sound {
    int rate = 0, channels = 0;
    std::vector<int16_t> samples;

    double Seconds() const;
    // Mean square, with samples in [-1, 1), over all channels between two times in
    // seconds (clamped to the sound); 0 for an empty span.
    double Energy(double from, double to) const;
    // One sample a frame, the channels averaged, in [-1, 1).
    std::vector<float> Mono() const;
};

// Reads a PCM WAV file of 16-bit samples; empty (rate 0) when it cannot.
Sound ReadWav(const std::string& path);

}  // namespace testing_support
