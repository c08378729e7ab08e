// The engine object and its voices through their interfaces, with the output
// the tests run with (no device: the mix follows the real platform clock).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <thread>

#include "audio_fixture.h"
#include "core/clock.h"
#include "objbase.h"
#include "xaudio2.h"

namespace {

using audio_test::MakeFormat;
using audio_test::Pcm16Bytes;
using audio_test::WholeBuffer;

// Runs body on a thread of its own, so COM starts uninitialised.
void OnNewThread(const std::function<void()>& body) {
    // Joining at once keeps each body's checks finished before the caller goes on.
    std::thread(body).join();
}

// COM keeps a count per thread: each S_OK or S_FALSE needs its own CoUninitialize, while the
// refused change of model adds nothing, so the three calls here bring the count from 2 back to 0
// and creation fails again.
TEST(Com, InitialisationResults) {
    OnNewThread([] {
        // The pointer starts non-null so the test can see the failing call clear it.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(
            CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, &object),
            CO_E_NOTINITIALIZED);
        EXPECT_EQ(object, nullptr);
        // The reserved argument must be null.
        EXPECT_EQ(CoInitializeEx(reinterpret_cast<void*>(8), COINIT_MULTITHREADED), E_INVALIDARG);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), RPC_E_CHANGED_MODE);
        CoUninitialize();
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_FALSE);
        CoUninitialize();
        CoUninitialize();
        EXPECT_EQ(
            CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, &object),
            CO_E_NOTINITIALIZED);
        // Once the count is back to zero the thread may choose the other model.
        EXPECT_EQ(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED), S_OK);
        CoUninitialize();
    });
    // Each thread has its own.
    OnNewThread([] { EXPECT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK); });
}

TEST(Com, CreatesOnlyTheAudioEngine) {
    // A GUID that is neither the engine's class nor its interface.
    const GUID other = {0x12345678, 0, 0, {0, 0, 0, 0, 0, 0, 0, 1}};
    int outer = 0;
    struct Case {
        const char* what;
        const GUID& clsid;
        void* outer;
        DWORD context;
        const GUID& iid;
        HRESULT result;
    };
    // Each row spoils one argument of an otherwise valid call; only the last row succeeds.
    const Case cases[] = {
        {"another class", other, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, REGDB_E_CLASSNOTREG},
        {"out of process", CLSID_XAudio2, nullptr, 0x4, IID_IXAudio2, REGDB_E_CLASSNOTREG},
        {"another interface", CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, other, E_NOINTERFACE},
        {"aggregated", CLSID_XAudio2, &outer, CLSCTX_INPROC_SERVER, IID_IXAudio2,
         CLASS_E_NOAGGREGATION},
        {"the engine", CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, S_OK},
    };
    OnNewThread([&] {
        ASSERT_EQ(CoInitializeEx(nullptr, COINIT_MULTITHREADED), S_OK);
        for (const Case& c : cases) {
            void* object = reinterpret_cast<void*>(1);
            EXPECT_EQ(CoCreateInstance(c.clsid, c.outer, c.context, c.iid, &object), c.result)
                << c.what;
            EXPECT_EQ(object != nullptr, c.result == S_OK) << c.what;
            // Only a created object is released, so the S_OK row leaves no reference behind.
            if (object) static_cast<IXAudio2*>(object)->Release();
        }
        // A null output pointer is refused before anything is created.
        EXPECT_EQ(
            CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, nullptr),
            E_POINTER);
        CoUninitialize();
    });
}

// An initialised engine with its mastering voice, as the sound engine makes it.
struct Engine {
    // Both are filled by the constructor; master is never destroyed by the destructor.
    IXAudio2* audio = nullptr;
    IXAudio2MasteringVoice* master = nullptr;

    // The checks are EXPECT, not ASSERT, because a constructor cannot return early; a failed
    // creation is reported and the test goes on.
    Engine() {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        void* object = nullptr;
        EXPECT_EQ(
            CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, &object),
            S_OK);
        audio = static_cast<IXAudio2*>(object);
        EXPECT_EQ(audio->Initialize(0, XAUDIO2_DEFAULT_PROCESSOR), S_OK);
        EXPECT_EQ(audio->CreateMasteringVoice(&master), S_OK);
    }
    // Releasing the engine and then uninitialising pairs with the constructor's calls on the same
    // thread.
    ~Engine() {
        audio->Release();
        CoUninitialize();
    }

    // Flags 0 and a largest frequency ratio of 4; the caller destroys the voice.
    IXAudio2SourceVoice* Voice(const WAVEFORMATEX* format) {
        IXAudio2SourceVoice* voice = nullptr;
        EXPECT_EQ(audio->CreateSourceVoice(&voice, format, 0, 4.0f), S_OK);
        return voice;
    }
};

// The order the engine keeps: Initialize first, and only once; then the one mastering voice; only
// after it source voices. Refused calls leave their output null.
TEST(AudioEngine, RefusesCallsOutOfOrder) {
    CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    void* object = nullptr;
    ASSERT_EQ(CoCreateInstance(CLSID_XAudio2, nullptr, CLSCTX_INPROC_SERVER, IID_IXAudio2, &object),
              S_OK);
    auto* audio = static_cast<IXAudio2*>(object);
    IXAudio2MasteringVoice* master = nullptr;
    IXAudio2SourceVoice* voice = nullptr;
    WAVEFORMATEXTENSIBLE f = MakeFormat(WAVE_FORMAT_PCM, 1, 16);
    EXPECT_EQ(audio->CreateMasteringVoice(&master), XAUDIO2_E_INVALID_CALL);
    ASSERT_EQ(audio->Initialize(0, XAUDIO2_DEFAULT_PROCESSOR), S_OK);
    EXPECT_EQ(audio->Initialize(0, XAUDIO2_DEFAULT_PROCESSOR), XAUDIO2_E_INVALID_CALL);
    EXPECT_EQ(audio->CreateSourceVoice(&voice, &f.Format), XAUDIO2_E_INVALID_CALL);
    EXPECT_EQ(voice, nullptr);
    ASSERT_EQ(audio->CreateMasteringVoice(&master), S_OK);
    IXAudio2MasteringVoice* second = nullptr;
    EXPECT_EQ(audio->CreateMasteringVoice(&second), XAUDIO2_E_INVALID_CALL);
    EXPECT_EQ(second, nullptr);
    // Creation left one reference, so AddRef gives 2 and the second Release ends the object; COM
    // is uninitialised by hand since no Engine is used.
    EXPECT_EQ(audio->AddRef(), 2u);
    EXPECT_EQ(audio->Release(), 1u);
    EXPECT_EQ(audio->Release(), 0u);
    CoUninitialize();
}

// Each row starts from valid stereo 16-bit PCM and spoils one field; where the field changes the
// frame size, as with three channels or 64-bit float, the block align is kept consistent so only
// the named fault remains.
TEST(AudioEngine, RefusesFormatsItCannotPlay) {
    struct Case {
        const char* what;
        std::function<void(WAVEFORMATEXTENSIBLE&)> spoil;
    };
    const Case cases[] = {
        {"no channels", [](auto& f) { f.Format.nChannels = 0; }},
        {"three channels",
         [](auto& f) {
             f.Format.nChannels = 3;
             f.Format.nBlockAlign = 6;
         }},
        {"12 bits", [](auto& f) { f.Format.wBitsPerSample = 12; }},
        {"64-bit float",
         [](auto& f) {
             f.Format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT;
             f.Format.wBitsPerSample = 64;
             f.Format.nBlockAlign = 8;
         }},
        {"16-bit float", [](auto& f) { f.Format.wFormatTag = WAVE_FORMAT_IEEE_FLOAT; }},
        {"zero rate", [](auto& f) { f.Format.nSamplesPerSec = 0; }},
        {"block align", [](auto& f) { f.Format.nBlockAlign = 3; }},
        {"another tag", [](auto& f) { f.Format.wFormatTag = 0x0002; }},
        {"short extensible",
         [](auto& f) {
             f.Format.wFormatTag = WAVE_FORMAT_EXTENSIBLE;
             f.Format.cbSize = 0;
         }},
        {"extensible sub-format",
         [](auto& f) {
             // The extensible rows rebuild a full extensible format first, so only the sub-format
             // or the valid bits differ.
             f = MakeFormat(WAVE_FORMAT_EXTENSIBLE, 2, 16);
             f.SubFormat.Data1 = 2;
         }},
        {"valid bits above the container",
         [](auto& f) {
             f = MakeFormat(WAVE_FORMAT_EXTENSIBLE, 2, 16);
             f.wValidBitsPerSample = 24;
         }},
    };
    Engine engine;
    for (const Case& c : cases) {
        WAVEFORMATEXTENSIBLE f = MakeFormat(WAVE_FORMAT_PCM, 2, 16);
        c.spoil(f);
        // Starts non-null so the test sees each refusal clear it.
        IXAudio2SourceVoice* voice = reinterpret_cast<IXAudio2SourceVoice*>(1);
        EXPECT_EQ(engine.audio->CreateSourceVoice(&voice, &f.Format), E_INVALIDARG) << c.what;
        EXPECT_EQ(voice, nullptr) << c.what;
    }
    IXAudio2SourceVoice* voice = nullptr;
    // A null format is refused the same way.
    EXPECT_EQ(engine.audio->CreateSourceVoice(&voice, nullptr), E_INVALIDARG);
    EXPECT_EQ(voice, nullptr);
}

TEST(AudioEngine, BufferPlaysOutInClockTime) {
    Engine engine;
    WAVEFORMATEXTENSIBLE f = MakeFormat(WAVE_FORMAT_PCM, 1, 16, 22050);
    // 11025 frames at 22050 Hz, 22050 bytes.
    std::vector<uint8_t> bytes = Pcm16Bytes(std::vector<int16_t>(22050 / 2, 1000));  // 500 ms
    IXAudio2SourceVoice* voice = engine.Voice(&f.Format);
    XAUDIO2_VOICE_STATE state{};
    voice->GetState(&state);
    EXPECT_EQ(state.BuffersQueued, 0u);
    XAUDIO2_BUFFER buffer = WholeBuffer(bytes);
    ASSERT_EQ(voice->SubmitSourceBuffer(&buffer), S_OK);
    // Queued and stopped: the clock does not wear it away.
    platform::ClockSleep(100);
    voice->GetState(&state);
    EXPECT_EQ(state.BuffersQueued, 1u);
    EXPECT_EQ(state.SamplesPlayed, 0u);
    ASSERT_EQ(voice->Start(), S_OK);
    voice->GetState(&state);
    EXPECT_EQ(state.BuffersQueued, 1u);
    // The 650 ms sleep leaves 150 ms beyond the 500 ms of sound for the clock to finish it.
    platform::ClockSleep(650);
    voice->GetState(&state);
    EXPECT_EQ(state.BuffersQueued, 0u);
    // Samples are counted in frames: 22050 bytes of mono 16-bit are 11025.
    EXPECT_EQ(state.SamplesPlayed, bytes.size() / 2);
    voice->DestroyVoice();
}

// Source and mastering voices share the IXAudio2Voice volume calls, so both go through the same
// loop.
TEST(AudioEngine, VolumesAreKeptAndNonNumbersRefused) {
    Engine engine;
    WAVEFORMATEXTENSIBLE f = MakeFormat(WAVE_FORMAT_PCM, 2, 16);
    IXAudio2SourceVoice* voice = engine.Voice(&f.Format);
    IXAudio2Voice* voices[] = {voice, engine.master};
    for (IXAudio2Voice* v : voices) {
        float volume = 0;
        v->GetVolume(&volume);
        EXPECT_EQ(volume, 1.0f);
        // A negative volume is accepted; a refused value below must leave -0.75 in place.
        EXPECT_EQ(v->SetVolume(-0.75f), S_OK);
        for (float bad : {NAN, INFINITY, -2 * XAUDIO2_MAX_VOLUME_LEVEL}) {
            EXPECT_EQ(v->SetVolume(bad), E_INVALIDARG);
        }
        v->GetVolume(&volume);
        EXPECT_EQ(volume, -0.75f);
    }
    voice->DestroyVoice();
}

// Destroying the mastering voice while a source voice exists is refused, and everything keeps
// working; once the sources are gone it succeeds, and source voices are refused until a new
// mastering voice is made.
TEST(AudioEngine, MasteringVoiceOutlivesItsSources) {
    Engine engine;
    WAVEFORMATEXTENSIBLE f = MakeFormat(WAVE_FORMAT_PCM, 1, 16);
    // One second of silence at 48000 Hz, still playing when the first destroy is tried.
    std::vector<uint8_t> bytes = Pcm16Bytes(std::vector<int16_t>(48000));
    IXAudio2SourceVoice* first = engine.Voice(&f.Format);
    XAUDIO2_BUFFER buffer = WholeBuffer(bytes);
    ASSERT_EQ(first->SubmitSourceBuffer(&buffer), S_OK);
    ASSERT_EQ(first->Start(), S_OK);
    engine.master->DestroyVoice();  // refused: first still feeds it
    IXAudio2SourceVoice* second = engine.Voice(&f.Format);
    ASSERT_NE(second, nullptr);
    first->DestroyVoice();
    second->DestroyVoice();
    engine.master->DestroyVoice();
    IXAudio2SourceVoice* voice = nullptr;
    EXPECT_EQ(engine.audio->CreateSourceVoice(&voice, &f.Format), XAUDIO2_E_INVALID_CALL);
    // This new mastering voice is left to the engine's Release in the destructor.
    EXPECT_EQ(engine.audio->CreateMasteringVoice(&engine.master), S_OK);
}

}  // namespace
