/*
 * Registers the placeholder texture, then walks the given folder for pictures and WAV files. Each
 * is loaded through GetTexture or GetSoundData while a dialog shows the percentage of bytes
 * loaded, and then the window is shown. The list lives in engine.resources.files, and
 * TearDownResources frees the loaded data and the tables at unload.
 */
#include "resources/resource_setup.h"

#include <cwchar>

#include "core/engine_state.h"
#include "resources/file_search.h"
#include "resources/sound_data.h"
#include "resources/texture_registry.h"
#include "zolt.h"

namespace {

constexpr int kLoadingDialog = 107;
constexpr int kPercentItem = 1007;

// The total of the listed sizes, summed from the last record to the first in
// single precision, as the running sum of the loading loop adds them.
float SumOfSizes(const std::vector<ResourceFile>& files) {
    float total = 0;
    for (size_t i = files.size(); i-- > 0;) total += static_cast<float>(files[i].size);
    return total;
}

void LoadListed(const ResourceFile& file) {
    if (file.kind >= kPngResource && file.kind <= kTgaResource) GetTexture(file.name.c_str());
    if (file.kind == kWavResource) GetSoundData(file.name.c_str());
}

}  // namespace

ResourceKind GetResourceKind(const wchar_t* fileName) {
    static const struct {
        const wchar_t* ending;
        ResourceKind kind;
    } kEndings[] = {{L".png", kPngResource}, {L".jpg", kJpgResource}, {L".bmp", kBmpResource},
                    {L".dds", kDdsResource}, {L".tga", kTgaResource}, {L".wav", kWavResource}};
    size_t length = std::wcslen(fileName);
    // A name of four characters or fewer, such as ".png" alone, is no resource. The ending is
    // compared case by case, so "A.PNG" is none either.
    if (length <= 4) return kNoResource;
    for (const auto& [ending, kind] : kEndings) {
        if (std::wcscmp(fileName + length - 4, ending) == 0) return kind;
    }
    return kNoResource;
}

void CollectResourceFiles(const wchar_t* folder) {
    // A null folder walks the current folder with an empty prefix.
    std::wstring prefix = folder ? std::wstring(folder) + L"\\" : std::wstring();
    WalkFolder(prefix, [](const std::wstring&, const WIN32_FIND_DATAW& entry) {
        // The walk treats size-0 entries as folders, so every listed file has a size above 0.
        if (ResourceKind kind = GetResourceKind(entry.cFileName)) {
            // Appended, so a later walk adds its finds after earlier ones.
            engine.resources.files.push_back(
                ResourceFile{entry.cFileName, entry.nFileSizeLow, kind});
        }
        // Returning false lets the walk go on through every file.
        return false;
    });
}

void PreloadResources() {
    ResourceManager& resources = engine.resources;
    if (resources.rootFolder == nullptr) return;
    CollectResourceFiles(resources.rootFolder);
    const std::vector<ResourceFile>& files = resources.files;
    // With nothing listed, no dialog is made.
    if (files.empty()) return;

    HWND dialog = CreateDialogParamW(GetModuleHandleW(L"libzolt.so"),
                                     MAKEINTRESOURCEW(kLoadingDialog), engine.window, nullptr, 0);
    float total = SumOfSizes(files);
    float running = 0;
    int shown = 0;
    // Loads from the last listed file to the first, in the same order SumOfSizes adds them. Listed
    // sizes 100 then 300 give 75 after the 300 and 100 after the 100.
    for (size_t i = files.size(); i-- > 0;) {
        LoadListed(files[i]);
        running += static_cast<float>(files[i].size);
        auto percent = static_cast<int>(static_cast<double>(running) * 100 / total);
        // The shown number only rises, and values above 100 are not written.
        if (percent > shown) {
            shown = percent;
            if (percent <= 100) SetDlgItemInt(dialog, kPercentItem, percent, FALSE);
        }
    }
    // Holds the dialog on screen for a quarter second at its final value before it goes.
    Sleep(250);
    if (dialog) DestroyWindow(dialog);
}

void InitResources(const wchar_t* folder) {
    engine.resources.rootFolder = folder;
    RegisterPlaceholderTexture();
    if (engine.resources.rootFolder) PreloadResources();
    ShowWindow(engine.window, SW_SHOWNORMAL);
    UpdateWindow(engine.window);
}

// Runs the same step under a second name.
void ResourceIni(const wchar_t* folder) {
    InitResources(folder);
}

void TearDownResources(ResourceManager& resources) {
    // Sound data is destroyed before its registry is emptied; textures are released last.
    for (SoundData* data : resources.sounds) DestroySoundData(data);
    resources.files.clear();
    resources.files.shrink_to_fit();
    resources.sounds.clear();
    resources.sounds.shrink_to_fit();
    // Each texture keeps the device alive; released here, the device can go after.
    for (TextureEntry& entry : resources.textures) entry.texture->Release();
    resources.textures.clear();
    resources.textures.shrink_to_fit();
}
