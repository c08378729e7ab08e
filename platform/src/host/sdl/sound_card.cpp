/*
 * Reads the kernel's ALSA card list to tell whether there is any sound card. It also loads the
 * ALSA library at run time to give it an error handler that prints nothing. If the library is
 * absent, silencing does nothing.
 */
#include "host/sdl/sound_card.h"

#include <dlfcn.h>

#include <fstream>
#include <string>

namespace platform {
namespace {

extern "C" void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

using AlsaErrorHandler = void (*)(const char*, int, const char*, int, const char*, ...);
using SetAlsaErrorHandler = int (*)(AlsaErrorHandler);

}  // namespace

// A missing list, an empty list, or a first line saying "no soundcards" all count as having no
// card.
bool NoSoundCard() {
    std::ifstream cards("/proc/asound/cards");
    if (!cards) return true;
    std::string first;
    return !std::getline(cards, first) || first.find("no soundcards") != std::string::npos;
}

void SilenceAlsaErrors() {
    // The library SDL loads itself; loaded here first, it stays loaded for SDL.
    static void* alsa = dlopen("libasound.so.2", RTLD_NOW | RTLD_GLOBAL);
    if (alsa == nullptr) return;
    auto set = reinterpret_cast<SetAlsaErrorHandler>(dlsym(alsa, "snd_lib_error_set_handler"));
    if (set) set(IgnoreAlsaError);
}

}  // namespace platform
