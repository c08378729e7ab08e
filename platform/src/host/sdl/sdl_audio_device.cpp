// The sound card through SDL's audio.
#include <SDL.h>

#include "core/stop_signals.h"
#include "host/audio_device.h"
#include "host/sdl/sound_card.h"

namespace platform {
namespace {

struct Puller {
    AudioPull pull = nullptr;
    void* user = nullptr;
};

// The callback's target, read on SDL's audio thread. It is set before the device opens, so the
// first pull already sees it.
Puller puller;

void Pull(void*, Uint8* stream, int bytes) {
    // A stereo float frame is 8 bytes, so a 4096-byte buffer asks for 512 frames.
    size_t frames = static_cast<size_t>(bytes) / (2 * sizeof(float));
    puller.pull(puller.user, reinterpret_cast<float*>(stream), frames);
}

}  // namespace

uint32_t OpenAudioDevice(uint32_t rate, AudioPull pull, void* user, uint32_t& runsAt,
                         std::string& reason) {
    CatchStopSignals();
    // The platform's stop-signal handlers are installed first, and SDL is told not to install its
    // own.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (NoSoundCard()) SilenceAlsaErrors();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        reason = SDL_GetError();
        return 0;
    }
    puller = {pull, user};
    SDL_AudioSpec want{};
    want.freq = static_cast<int>(rate);
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;
    want.callback = Pull;
    SDL_AudioSpec have{};
    SDL_AudioDeviceID id =
        SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (id == 0 || have.freq <= 0) {
        reason = SDL_GetError();
        if (id != 0) SDL_CloseAudioDevice(id);
        // A failure after the subsystem started undoes it, just as CloseAudioDevice does after
        // success.
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return 0;
    }
    runsAt = static_cast<uint32_t>(have.freq);
    return id;
}

void StartAudioDevice(uint32_t device) {
    SDL_PauseAudioDevice(device, 0);
}

void CloseAudioDevice(uint32_t device) {
    SDL_CloseAudioDevice(device);
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
