/*
 * Keeps a list of textures keyed by name. GetTexture returns a cached texture, or loads one on a
 * miss and appends it. When there is no usable name or the load fails, it falls back to the list's
 * first entry. RegisterPlaceholderTexture puts a texture from a module resource into that first
 * slot, but only when the list is empty.
 */
#include "resources/texture_registry.h"

#include <d3dx9.h>

#include "core/engine_state.h"
#include "resources/file_search.h"
#include "resources/missing_names.h"

IDirect3DTexture9* GetTexture(const wchar_t* name) {
    std::vector<TextureEntry>& textures = engine.resources.textures;
    if (name != nullptr) {
        for (const TextureEntry& entry : textures) {
            if (entry.name == name) return entry.texture;
        }
        // LoadTexture appends only on success, so the new texture is the last entry.
        if (LoadTexture(name)) return textures.back().texture;
    }
    // A null name or a failed load gives the first entry. That is the placeholder if it was
    // registered into an empty list, or nullptr when the list is empty.
    return textures.empty() ? nullptr : textures.front().texture;
}

bool LoadTexture(const wchar_t* name) {
    std::optional<std::wstring> path = FindResourceFile(name);
    IDirect3DTexture9* texture = nullptr;
    if (D3DXCreateTextureFromFileW(engine.device, path ? path->c_str() : nullptr, &texture) != 0) {
        ReportMissing(name, path);
        return false;
    }
    engine.resources.textures.push_back(TextureEntry{name, texture});
    return true;
}

void RegisterPlaceholderTexture() {
    std::vector<TextureEntry>& textures = engine.resources.textures;
    // It runs only on an empty list, so the placeholder always becomes entry 0, the fallback that
    // GetTexture returns.
    if (!textures.empty()) return;
    HMODULE library = GetModuleHandleW(L"libzolt.so");
    IDirect3DTexture9* texture = nullptr;
    if (D3DXCreateTextureFromResourceW(engine.device, library, MAKEINTRESOURCEW(102), &texture) ==
        0) {
        textures.push_back(TextureEntry{L"default.bmp", texture});
    }
}
