// Chooses the host once, at first need: headless when ZOLT_VIDEO says so or no
// display opens, else the SDL host (the web host in a web page). ZOLT_VIDEO=window without a
// display stops the program.
#include <cstdio>
#include <cstdlib>

#include "core/settings.h"
#include "host/host.h"

namespace platform {
namespace {

bool chosen = false;

const Host& Choose() {
    chosen = true;
    const Settings& settings = GetSettings();
    if (settings.video == VideoSetting::Headless) return kHeadlessHost;
#ifdef __EMSCRIPTEN__
    return kWebHost;  // a web page: its canvas is the display
#else
    std::string reason;
    if (kSdlHost.start(reason)) return kSdlHost;
    if (settings.video == VideoSetting::Window) {
        std::fprintf(stderr, "zolt: ZOLT_VIDEO=window: no display opens (%s)\n", reason.c_str());
        std::exit(2);
    }
    return kHeadlessHost;
#endif
}

}  // namespace

const Host& CurrentHost() {
    static const Host& host = Choose();
    return host;
}

bool HostChosen() {
    return chosen;
}

}  // namespace platform
