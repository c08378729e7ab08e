// The tables of the resources subsystem: textures, sound data and the files a
// preload walk found. Everything registered stays until the library unloads.
#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <d3d9.h>

struct SoundData;

// One registered texture, keyed by the file name exactly as it was asked for.
struct TextureEntry {
    std::wstring name;  // "default.bmp" for the placeholder
    IDirect3DTexture9* texture = nullptr;
};

// What a file is to the preload, by the last four characters of its name: a
// picture (.png .jpg .bmp .dds .tga, 1 to 5), a sound (.wav, 6) or nothing (0).
enum ResourceKind : int32_t {
    kNoResource = 0,
    kPngResource = 1,
    kJpgResource = 2,
    kBmpResource = 3,
    kDdsResource = 4,
    kTgaResource = 5,
    kWavResource = 6,
};

// A file found by the preload walk.
struct ResourceFile {
    std::wstring name;  // the bare file name
    uint32_t size = 0;  // low 32 bits of its size; never 0
    ResourceKind kind = kNoResource;
};

struct ResourceManager {
    std::vector<TextureEntry> textures;   // the texture registry, in order of registration
    std::vector<SoundData*> sounds;       // the sound data registry
    std::vector<ResourceFile> files;      // files found by every preload walk
    const wchar_t* rootFolder = nullptr;  // the latest InitResources folder, read only then
    // Names searched for in vain, by folder and name, with the time of that walk:
    // the tree is walked again for them at most once a second.
    std::map<std::pair<std::wstring, std::wstring>, std::chrono::steady_clock::time_point> misses;
    std::set<std::wstring> reportedNames;  // names already told as missing
};

// At unload: sound data first, then the files list, then the tables' storage.
void TearDownResources(ResourceManager& resources);
