/*
 * Parses a RIFF/WAVE file into a Sound of interleaved 16-bit samples and measures it. ReadWav
 * walks the chunks after the 12-byte header. It takes channels, rate and bit depth from "fmt " and
 * appends samples from each later "data" chunk. Any depth other than 16 empties the result. The
 * measuring methods return 0 or an empty vector when rate or channels is 0.
 */
#include "support/wav_reader.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>

namespace testing_support {

namespace {

constexpr double kFullScale = 32768.0;

uint32_t Le(const std::vector<uint8_t>& b, size_t at, int bytes) {
    uint32_t v = 0;
    // Little-endian: the highest byte shifts in first, so bytes 0x44 0xAC read as 0xAC44, which is
    // 44100.
    for (int i = bytes - 1; i >= 0; --i) v = v << 8 | b[at + i];
    return v;
}

}  // namespace

double Sound::Seconds() const {
    return rate && channels ? static_cast<double>(samples.size()) / channels / rate : 0;
}

double Sound::Energy(double from, double to) const {
    if (!rate || !channels) return 0;
    auto at = [&](double t) {
        // Clamped to the frame count and scaled back by channels, so spans start on a frame
        // boundary: at rate 100 with 2 channels, t = 0.1 gives frame 10, sample 20.
        double frame = std::clamp(t * rate, 0.0, static_cast<double>(samples.size() / channels));
        return static_cast<size_t>(frame) * channels;
    };
    size_t begin = at(from), end = at(to);
    if (end <= begin) return 0;
    double sum = 0;
    for (size_t i = begin; i < end; ++i) {
        const double s = samples[i] / kFullScale;
        sum += s * s;
    }
    return sum / static_cast<double>(end - begin);
}

std::vector<float> Sound::Mono() const {
    std::vector<float> mono(channels ? samples.size() / channels : 0);
    for (size_t i = 0; i < mono.size(); ++i) {
        float sum = 0;
        for (int c = 0; c < channels; ++c) sum += samples[i * channels + c];
        mono[i] = sum / channels / static_cast<float>(kFullScale);
    }
    return mono;
}

Sound ReadWav(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b{std::istreambuf_iterator<char>(in), {}};
    Sound sound;
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(b.data() + 8, "WAVE", 4))
        return sound;
    int bits = 0;
    for (size_t at = 12; at + 8 <= b.size();) {
        size_t size = Le(b, at + 4, 4), body = at + 8;
        // A truncated chunk reads only the bytes present.
        size = std::min(size, b.size() - body);
        if (!std::memcmp(b.data() + at, "fmt ", 4) && size >= 16) {
            sound.channels = static_cast<int>(Le(b, body + 2, 2));
            sound.rate = static_cast<int>(Le(b, body + 4, 4));
            bits = static_cast<int>(Le(b, body + 14, 2));
        } else if (!std::memcmp(b.data() + at, "data", 4) && bits == 16) {
            // A trailing odd byte is dropped.
            for (size_t i = body; i + 1 < body + size; i += 2) {
                sound.samples.push_back(static_cast<int16_t>(Le(b, i, 2)));
            }
        }
        // RIFF chunks are padded to an even length.
        at = body + size + (size & 1);
    }
    if (bits != 16) sound = {};
    return sound;
}

}  // namespace testing_support
