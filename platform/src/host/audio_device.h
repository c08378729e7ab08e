// The sound card, in whichever host the program runs: a device that pulls
// stereo float frames from a callback on a thread of its own (SDL's audio).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// Fills frames stereo frames at out.
using AudioPull = void (*)(void* user, float* out, size_t frames);

// Opens the default device, paused, for about rate frames a second. Returns
// its id and the rate it runs at, or 0 with the reason when none opens.
uint32_t OpenAudioDevice(uint32_t rate, AudioPull pull, void* user, uint32_t& runsAt,
                         std::string& reason);
// Starts the pulls.
void StartAudioDevice(uint32_t device);
// Closes the device, after a running pull has returned.
void CloseAudioDevice(uint32_t device);

}  // namespace platform
