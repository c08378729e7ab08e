/*
 * Opens and drives the process's one audio output. With a sound card, the device's thread pulls
 * each block of the mix through PullMix. Without one, the mixer runs at kDefaultOutputRate, and
 * CatchUp, under pacing_, takes the frames FramesDue says are owed and either mixes them into the
 * WAV file or skips them. OpenAudioOutput builds the output once, choosing by the audio setting,
 * and registers a static Finisher. Finish closes the device, or catches up a last time, then
 * closes the WAV; after it, CatchUp returns at once.
 */
#include "audio/output.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "core/clock.h"
#include "core/output_path.h"
#include "core/settings.h"
#include "core/warning.h"
#include "host/audio_device.h"

namespace platform {
namespace {

// The number of stereo frames mixed at a time into scratch_, which holds twice as many floats.
constexpr size_t kChunkFrames = 4096;

// The device calls this on its own thread. Clamping each of the 2 * frames samples to -1..1 means
// the device never receives a sample past full scale.
void PullMix(void* user, float* out, size_t frames) {
    static_cast<AudioOutput*>(user)->mix().Mix(out, frames);
    for (size_t i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace

// Frames are worked out from the total elapsed time, not from each step, so rounding never adds
// up. At 44100 Hz, 1 ms owes 44 frames and 2 ms owes 88 - 44 = 44, yet 10 ms reaches exactly 441.
// The first reading only starts the pacer and owes 0.
uint64_t FramesDue(ClockPacer& pacer, uint32_t nowMs) {
    if (!pacer.started) {
        pacer.started = true;
        pacer.lastMs = nowMs;
    }
    // The unsigned 32-bit subtraction spans the clock's wrap: a last reading of 0xFFFFFFF0 and a
    // new one of 0x10 give 32 ms.
    pacer.elapsedMs += static_cast<uint32_t>(nowMs - pacer.lastMs);
    pacer.lastMs = nowMs;
    uint64_t target = pacer.elapsedMs * pacer.rate / 1000;
    uint64_t due = target - pacer.framesDone;
    pacer.framesDone = target;
    return due;
}

bool AudioOutput::OpenDevice(std::string& reason) {
    uint32_t rate = 0;
    uint32_t id = OpenAudioDevice(kDefaultOutputRate, PullMix, this, rate, reason);
    if (id == 0) return false;
    // The device opens paused: the callback runs only once the mixer exists.
    mixer_ = std::make_unique<Mixer>(rate);
    device_ = id;
    StartAudioDevice(id);
    return true;
}

void AudioOutput::OpenClocked() {
    mixer_ = std::make_unique<Mixer>(kDefaultOutputRate);
    pacer_.rate = kDefaultOutputRate;
    // When the pacing clock has no reading yet, the pacer starts at the first CatchUp that gets
    // one.
    if (std::optional<uint32_t> now = PacingClockNow()) FramesDue(pacer_, *now);
    const Settings& settings = GetSettings();
    if (settings.audio != AudioSetting::Wav) return;
    if (!wav_.Open(settings.audioFile, kDefaultOutputRate)) {
        StopForUnwritable("ZOLT_AUDIO", settings.audioFile, std::strerror(errno));
    }
    scratch_.resize(2 * kChunkFrames);
}

void AudioOutput::CatchUp() {
    if (device_ != 0) return;
    std::lock_guard<std::mutex> guard(pacing_);
    if (finished_) return;
    const std::optional<uint32_t> now = PacingClockNow();
    if (!now) return;
    uint64_t due = FramesDue(pacer_, *now);
    if (due == 0) return;
    // Owed frames go to the WAV file in chunks of at most kChunkFrames, so 10000 frames due are
    // written as 4096, 4096 and 1808.
    while (due > 0 && wav_.IsOpen()) {
        size_t n = static_cast<size_t>(std::min<uint64_t>(due, kChunkFrames));
        mixer_->Mix(scratch_.data(), n);
        due -= n;
        if (!wav_.Append(scratch_.data(), n)) {
            std::fprintf(stderr,
                         "zolt: ZOLT_AUDIO: cannot write more to '%s' (write failed or WAV "
                         "size limit reached); recording stops here\n",
                         GetSettings().audioFile.c_str());
            wav_.Close();
        }
    }
    // Frames not written, because no WAV file is open or it has just closed, are passed to Skip so
    // the mix keeps pace with the clock.
    if (due > 0) mixer_->Skip(static_cast<size_t>(due));
}

void AudioOutput::Finish() {
    if (device_ != 0) {
        CloseAudioDevice(device_);  // waits for a running callback
        device_ = 0;
    } else {
        CatchUp();
    }
    std::lock_guard<std::mutex> guard(pacing_);
    wav_.Close();
    finished_ = true;
}

AudioOutput* OpenAudioOutput() {
    static std::mutex opening;
    // Never freed: voices may still be destroyed by other code as the process
    // ends, after the output has finished.
    static AudioOutput* output = nullptr;
    std::lock_guard<std::mutex> guard(opening);
    if (output) return output;
    std::unique_ptr<AudioOutput> made(new AudioOutput());
    AudioSetting setting = GetSettings().audio;
    if (setting == AudioSetting::Device || setting == AudioSetting::Auto) {
        std::string reason;
        if (!made->OpenDevice(reason)) {
            Warn("no audio device (" + reason + "); sound goes nowhere");
            // Under Auto, a failed device falls back to the clock below. Here, made is freed on
            // return, so the next call starts over.
            if (setting == AudioSetting::Device) return nullptr;
        }
    }
    // mixer_ exists only after a device has opened.
    if (!made->mixer_) made->OpenClocked();
    output = made.release();
    // Finishes the output as the process ends. Made now, so it runs before the
    // teardown of anything that existed when the output opened, such as sound
    // data that voices still read.
    struct Finisher {
        AudioOutput* output;
        ~Finisher() { output->Finish(); }
    };
    static Finisher finisher{output};
    return output;
}

}  // namespace platform
