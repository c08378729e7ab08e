// The engine object and its voices: each call first catches the clock-driven
// mix up to the clock, then acts on the mixer.
#include "audio/engine.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <type_traits>
#include <vector>

#include "audio/output.h"
#include "core/trace.h"

namespace platform {
namespace {

// Declared ahead so each voice's record can point back to the engine that made it.
struct AudioEngine;

// What both kinds of voice hold, first in each, so IXAudio2Voice's members
// reach it from the shared base.
struct VoiceRecord {
    AudioEngine* engine = nullptr;
    // Null on the mastering voice. The voice members use this to tell the two kinds of voice
    // apart.
    MixVoice* source = nullptr;  // set on source voices
    MixBus* bus = nullptr;       // the engine's bus; source voices feed it
    uint64_t number = 0;         // source voices: made in this order, from 1, as traced
};

struct SourceVoiceObject : IXAudio2SourceVoice {
    VoiceRecord record;
};

struct MasteringVoiceObject : IXAudio2MasteringVoice {
    VoiceRecord record;
};

// RecordOf casts a voice pointer straight to its record, which is valid only while both types stay
// standard-layout with record as their first member.
static_assert(std::is_standard_layout_v<SourceVoiceObject>);
static_assert(std::is_standard_layout_v<MasteringVoiceObject>);

// refs starts at 1, for the reference NewAudioEngine hands back. sources lists the live source
// voices, so that Release can destroy them and the mastering voice refuses to go while any remain.
struct AudioEngine : IXAudio2 {
    std::mutex lock;  // guards the members below
    ULONG refs = 1;
    bool initialized = false;
    uint64_t sourcesMade = 0;
    AudioOutput* output = nullptr;
    MasteringVoiceObject* master = nullptr;
    std::vector<SourceVoiceObject*> sources;
};

AudioEngine* AsAudioEngine(IXAudio2* engine) {
    return static_cast<AudioEngine*>(engine);
}

VoiceRecord& RecordOf(IXAudio2Voice* voice) {
    // Both voice objects are standard-layout, so the empty base and the first
    // member share the object's address.
    return *reinterpret_cast<VoiceRecord*>(voice);
}

SourceVoiceObject* AsSourceVoice(IXAudio2SourceVoice* voice) {
    return static_cast<SourceVoiceObject*>(voice);
}

// Every voice call goes through here, so a clock-driven mix is first brought up to the clock and
// the change takes effect from this moment, not from the last catch-up.
Mixer& MixerOf(const VoiceRecord& record) {
    record.engine->output->CatchUp();
    return record.engine->output->mix();
}

// Accepts, for example, -3.0 or 0.5; refuses NaN, infinities and anything above 16777216 in
// magnitude.
bool UsableVolume(float volume) {
    return std::isfinite(volume) && std::fabs(volume) <= XAUDIO2_MAX_VOLUME_LEVEL;
}

// The caller holds the engine's lock. The mixer drops the voice and the list drops its entry
// before the object is deleted, so neither the mix nor Release reaches it afterwards.
void DestroySource(AudioEngine* engine, SourceVoiceObject* voice) {
    engine->output->mix().RemoveVoice(voice->record.source);
    std::erase(engine->sources, voice);
    delete voice;
}

}  // namespace

IXAudio2* NewAudioEngine() {
    return new AudioEngine();
}

}  // namespace platform

using namespace platform;

ULONG IXAudio2::AddRef() {
    AudioEngine* self = AsAudioEngine(this);
    std::lock_guard<std::mutex> guard(self->lock);
    return ++self->refs;
}

// Only the last release tears down: source voices go from the newest back, then the mastering
// voice's bus. The shared output stays, since OpenAudioOutput keeps it for the whole process.
ULONG IXAudio2::Release() {
    AudioEngine* self = AsAudioEngine(this);
    {
        std::lock_guard<std::mutex> guard(self->lock);
        if (--self->refs > 0) return self->refs;
        // output is null only when no mastering voice was ever made, and then there are no voices
        // to remove.
        if (self->output) self->output->CatchUp();
        while (!self->sources.empty()) DestroySource(self, self->sources.back());
        if (self->master) {
            self->output->mix().RemoveBus(self->master->record.bus);
            delete self->master;
        }
    }
    // Deleted outside the block, because the guard must unlock the engine's own mutex before that
    // mutex is destroyed with it.
    delete self;
    return 0;
}

HRESULT IXAudio2::Initialize(UINT32 flags, XAUDIO2_PROCESSOR processor) {
    (void)processor;  // the mix runs on the device's thread, or on the caller's
    AudioEngine* self = AsAudioEngine(this);
    std::lock_guard<std::mutex> guard(self->lock);
    if (self->initialized || flags != 0) return XAUDIO2_E_INVALID_CALL;
    self->initialized = true;
    return S_OK;
}

HRESULT IXAudio2::CreateMasteringVoice(IXAudio2MasteringVoice** voice, UINT32 inputChannels,
                                       UINT32 inputSampleRate, UINT32 flags, UINT32 deviceIndex,
                                       const XAUDIO2_EFFECT_CHAIN* effectChain) {
    (void)inputChannels, (void)inputSampleRate, (void)flags;
    if (!voice) return E_POINTER;
    *voice = nullptr;
    AudioEngine* self = AsAudioEngine(this);
    std::lock_guard<std::mutex> guard(self->lock);
    // Only one mastering voice exists at a time. Once DestroyVoice has removed it, another may be
    // made, and it reuses the process's one output.
    if (!self->initialized || self->master || deviceIndex != 0 || effectChain) {
        return XAUDIO2_E_INVALID_CALL;
    }
    AudioOutput* output = OpenAudioOutput();
    // Null only when the settings demand a sound card and none opened.
    if (!output) return XAUDIO2_E_DEVICE_INVALIDATED;
    // Catching up before the bus is added mixes the frames owed so far without it, so the new bus
    // starts at the present moment.
    output->CatchUp();
    auto* master = new MasteringVoiceObject();
    master->record = {self, nullptr, output->mix().AddBus()};
    self->output = output;
    self->master = master;
    *voice = master;
    return S_OK;
}

HRESULT IXAudio2::CreateSourceVoice(IXAudio2SourceVoice** voice, const WAVEFORMATEX* format,
                                    UINT32 flags, float maxFrequencyRatio,
                                    IXAudio2VoiceCallback* callback,
                                    const XAUDIO2_VOICE_SENDS* sends,
                                    const XAUDIO2_EFFECT_CHAIN* effectChain) {
    (void)flags, (void)maxFrequencyRatio;  // the voice plays at its own rate only
    if (!voice) return E_POINTER;
    *voice = nullptr;
    AudioEngine* self = AsAudioEngine(this);
    std::lock_guard<std::mutex> guard(self->lock);
    // Source voices need the mastering voice, whose bus they all feed.
    if (!self->master || callback || sends || effectChain) return XAUDIO2_E_INVALID_CALL;
    std::optional<SampleFormat> sampleFormat = ReadSampleFormat(format);
    if (!sampleFormat) return E_INVALIDARG;
    self->output->CatchUp();
    auto* made = new SourceVoiceObject();
    MixBus* bus = self->master->record.bus;
    made->record = {self, self->output->mix().AddVoice(bus, *sampleFormat), bus,
                    ++self->sourcesMade};
    self->sources.push_back(made);
    *voice = made;
    return S_OK;
}

HRESULT IXAudio2Voice::SetVolume(float volume, UINT32 operationSet) {
    (void)operationSet;
    if (!UsableVolume(volume)) return E_INVALIDARG;
    VoiceRecord& record = RecordOf(this);
    Mixer& mixer = MixerOf(record);
    // The mastering voice has no mixer voice, so its volume is set on the bus.
    if (record.source)
        mixer.SetVolume(record.source, volume);
    else
        mixer.SetVolume(record.bus, volume);
    return S_OK;
}

void IXAudio2Voice::GetVolume(float* volume) {
    if (!volume) return;
    VoiceRecord& record = RecordOf(this);
    Mixer& mixer = MixerOf(record);
    *volume = record.source ? mixer.Volume(record.source) : mixer.Volume(record.bus);
}

void IXAudio2Voice::DestroyVoice() {
    VoiceRecord& record = RecordOf(this);
    AudioEngine* engine = record.engine;
    std::lock_guard<std::mutex> guard(engine->lock);
    engine->output->CatchUp();
    // DestroySource deletes this object, so nothing may touch record afterwards; hence the
    // immediate return.
    if (record.source) {
        DestroySource(engine, AsSourceVoice(static_cast<IXAudio2SourceVoice*>(this)));
        return;
    }
    // A mastering voice that still has source voices stays, and the caller gets no sign of it.
    if (!engine->sources.empty()) return;
    engine->output->mix().RemoveBus(record.bus);
    // Clearing master makes CreateSourceVoice fail until a new mastering voice is made.
    delete engine->master;
    engine->master = nullptr;
}

HRESULT IXAudio2SourceVoice::Start(UINT32 flags, UINT32 operationSet) {
    (void)flags, (void)operationSet;
    const VoiceRecord& record = AsSourceVoice(this)->record;
    // The trace text is built only when tracing is on.
    if (TraceEnabled()) Trace("voice " + std::to_string(record.number) + " start");
    MixerOf(record).Start(record.source);
    return S_OK;
}

HRESULT IXAudio2SourceVoice::Stop(UINT32 flags, UINT32 operationSet) {
    (void)flags, (void)operationSet;
    const VoiceRecord& record = AsSourceVoice(this)->record;
    if (TraceEnabled()) Trace("voice " + std::to_string(record.number) + " stop");
    MixerOf(record).Stop(record.source);
    return S_OK;
}

HRESULT IXAudio2SourceVoice::SubmitSourceBuffer(const XAUDIO2_BUFFER* buffer,
                                                const XAUDIO2_BUFFER_WMA* wma) {
    if (!buffer) return E_POINTER;
    if (wma) return XAUDIO2_E_INVALID_CALL;
    VoiceRecord& record = AsSourceVoice(this)->record;
    // The mixer's result is passed back unchanged, so its refusals reach the caller.
    return MixerOf(record).Submit(record.source, *buffer);
}

void IXAudio2SourceVoice::GetState(XAUDIO2_VOICE_STATE* state) {
    if (!state) return;
    VoiceRecord& record = AsSourceVoice(this)->record;
    // Read after a catch-up, so for a clock-driven mix the counts match the clock's present
    // reading.
    MixVoiceState mixState = MixerOf(record).State(record.source);
    state->pCurrentBufferContext = mixState.context;
    state->BuffersQueued = mixState.queued;
    state->SamplesPlayed = mixState.samplesPlayed;
}
