/*
 * Loads WAV data by bare file name. GetSoundData returns the registered entry with that exact
 * name, or loads it. LoadSoundData reads the file's data chunk into a zeroed block that an XAudio2
 * end-of-stream buffer points at, and registers it in engine.resources.sounds until
 * DestroySoundData frees it.
 */
#include "resources/sound_data.h"

#include <cstdlib>

#include "core/engine_state.h"
#include "resources/file_search.h"
#include "resources/missing_names.h"

SoundData* GetSoundData(const wchar_t* name) {
    if (name == nullptr) return nullptr;
    std::vector<SoundData*>& sounds = engine.resources.sounds;
    for (SoundData* data : sounds) {
        if (data->name == name) return data;
    }
    // A successful load has just pushed the new entry, so it is the last one.
    return LoadSoundData(name) ? sounds.back() : nullptr;
}

bool LoadSoundData(const wchar_t* name) {
    auto* data = new SoundData;
    data->name = name;
    data->wave = new WaveFile;
    std::optional<std::wstring> path = FindResourceFile(name);
    if (data->wave->Open(path ? path->c_str() : nullptr) != S_OK) {
        // A failed load is reported once and not registered, so a later request tries again.
        ReportMissing(name, path);
        DestroySoundData(data);
        return false;
    }
    // A "data" chunk that declares more than the file holds registers what the
    // file holds, so no header can make the registry allocate past the file's size.
    uint32_t size = data->wave->HeldDataBytes();
    // At least one byte is allocated, so a zero-size chunk still gets a block.
    auto* block = static_cast<BYTE*>(std::calloc(size ? size : 1, 1));
    if (block == nullptr) {
        DestroySoundData(data);
        return false;
    }
    data->buffer = XAUDIO2_BUFFER{};
    data->buffer.Flags = XAUDIO2_END_OF_STREAM;
    data->buffer.AudioBytes = size;
    data->buffer.pAudioData = block;
    DWORD read = 0;
    // Bytes the read does not fill stay zero from calloc.
    data->wave->Read(block, size, &read);
    engine.resources.sounds.push_back(data);
    return true;
}

void DestroySoundData(SoundData* data) {
    data->wave->Close();
    std::free(data->wave->format);
    delete data->wave;
    std::free(const_cast<BYTE*>(data->buffer.pAudioData));
    delete data;
}
