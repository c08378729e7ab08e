// The sound card of a web page: Web Audio pulls the mixer's stereo float
// frames through a script processor, on the page's own thread, between the
// program's frames. Browsers keep the context suspended until the user presses
// a key or clicks (web_input.cpp resumes it then). An analyser sits before the
// speakers, so the page can tell what is playing (Module.zoltAnalyser).
#include <emscripten.h>

#include <algorithm>
#include <vector>

#include "host/audio_device.h"

namespace platform {
namespace {

constexpr int kBlockFrames = 2048;

struct Puller {
    AudioPull pull = nullptr;
    void* user = nullptr;
    std::vector<float> frames;  // interleaved stereo, one block
};

Puller puller;

// clang-format off
EM_JS(int, OpenContext, (int rate, int blockFrames), {
    const Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return 0;
    let context;
    try {
        context = new Context({sampleRate: rate});
    } catch (e) {
        context = new Context();
    }
    const node = context.createScriptProcessor(blockFrames, 0, 2);
    node.onaudioprocess = function(event) {
        const left = event.outputBuffer.getChannelData(0);
        const right = event.outputBuffer.getChannelData(1);
        const at = Module._zolt_web_audio_pull(left.length) >> 2;
        for (let i = 0; i < left.length; ++i) {
            left[i] = HEAPF32[at + 2 * i];
            right[i] = HEAPF32[at + 2 * i + 1];
        }
    };
    const analyser = context.createAnalyser();
    analyser.fftSize = 2048;
    Module.zoltAudioContext = context;
    Module.zoltAudioNode = node;
    Module.zoltAnalyser = analyser;
    return context.sampleRate | 0;
});

EM_JS(void, StartContext, (), {
    const node = Module.zoltAudioNode;
    node.connect(Module.zoltAnalyser);
    Module.zoltAnalyser.connect(Module.zoltAudioContext.destination);
    Module.zoltAudioContext.resume().catch(function() {});
});

EM_JS(void, CloseContext, (), {
    if (!Module.zoltAudioContext) return;
    Module.zoltAudioNode.onaudioprocess = null;
    Module.zoltAudioNode.disconnect();
    Module.zoltAudioContext.close();
    Module.zoltAudioContext = null;
});
// clang-format on

}  // namespace

uint32_t OpenAudioDevice(uint32_t rate, AudioPull pull, void* user, uint32_t& runsAt,
                         std::string& reason) {
    const int opened = OpenContext(static_cast<int>(rate), kBlockFrames);
    if (opened <= 0) {
        reason = "this browser has no Web Audio";
        return 0;
    }
    puller = {pull, user, std::vector<float>(2 * kBlockFrames)};
    runsAt = static_cast<uint32_t>(opened);
    return 1;
}

void StartAudioDevice(uint32_t) {
    StartContext();
}

void CloseAudioDevice(uint32_t) {
    CloseContext();
    puller.pull = nullptr;
}

}  // namespace platform

// Called by the script processor for frames stereo frames; returns where they are.
extern "C" EMSCRIPTEN_KEEPALIVE float* zolt_web_audio_pull(int frames) {
    using platform::puller;
    const size_t count = frames > 0 ? static_cast<size_t>(frames) : 0;
    if (puller.frames.size() < 2 * count) puller.frames.resize(2 * count);
    if (puller.pull) {
        puller.pull(puller.user, puller.frames.data(), count);
    } else {
        std::fill(puller.frames.begin(), puller.frames.end(), 0.0f);
    }
    return puller.frames.data();
}
