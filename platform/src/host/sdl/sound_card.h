// Whether the machine has a sound card, and keeping ALSA quiet when it has none:
// ALSA prints its own error lines for every device SDL asks it for, which tell
// the user nothing the platform's one message does not.
#pragma once

namespace platform {

// True when ALSA lists no sound card (or the kernel has no ALSA at all).
bool NoSoundCard();
// Stops ALSA printing its own errors, when its library is there to be told.
void SilenceAlsaErrors();

}  // namespace platform
