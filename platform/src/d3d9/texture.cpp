/*
 * Creates and reference-counts textures that keep their pixels as levels and, for the GPU backend,
 * a picture on one device's renderer. Each texture holds a reference to the device that created
 * it. PictureOn makes the picture lazily on whichever device draws the texture, listing foreign
 * textures in that device's adopted list. ForgetTexturePictures clears the pictures when the
 * renderer goes.
 */
#include "d3d9/texture.h"

#include <algorithm>

#include "d3d9/window_output.h"

namespace platform {

Texture* AsTexture(IDirect3DTexture9* texture) {
    return static_cast<Texture*>(texture);
}

Texture* CreateDeviceTexture(Device& device, int width, int height, const uint8_t* rgba) {
    // A device with no backend cannot draw, and zero or negative sizes are refused before anything
    // is allocated.
    if (device.backend == Backend::None || width <= 0 || height <= 0 || rgba == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture;
    texture->width = width;
    texture->height = height;
    texture->levels = MakeTextureLevels(width, height, rgba);
    texture->device = &device;
    // The GPU backend needs the picture at once; if it cannot be made, the texture is deleted
    // before the device gains a reference.
    if (device.backend == Backend::Gpu && !PictureOn(device, *texture)) {
        delete texture;
        return nullptr;
    }
    // This reference keeps the device alive for the texture and is given back by Release.
    device.AddRef();
    device.textures.push_back(texture);
    return texture;
}

bool PictureOn(Device& device, Texture& texture) {
    if (texture.picture && texture.pictureDevice == &device) return true;
    if (!texture.drawable || device.renderer == nullptr) return false;
    if (!CreateRendererPicture(device, texture)) return false;
    texture.pictureDevice = &device;
    // -1 matches no scale mode, so the next submit sets the filter on the new picture.
    texture.scaleMode = -1;
    if (texture.device != &device) device.adopted.push_back(&texture);
    return true;
}

void ForgetTexturePictures(Device& device, bool texturesStay) {
    // The pictures went with the renderer.
    for (Texture* texture : device.textures) {
        if (texture->pictureDevice == &device) {
            texture->picture = nullptr, texture->pictureDevice = nullptr;
        }
        if (texturesStay) continue;
        // Textures that do not stay lose their pixels and draw nothing from then on.
        texture->drawable = false;
        texture->levels = {};
    }
    for (Texture* texture : device.adopted) {
        texture->picture = nullptr, texture->pictureDevice = nullptr;
    }
    device.adopted.clear();
}

}  // namespace platform

using namespace platform;

ULONG IDirect3DTexture9::AddRef() {
    return ++AsTexture(this)->references;
}

ULONG IDirect3DTexture9::Release() {
    Texture* self = AsTexture(this);
    ULONG left = --self->references;
    // The last release unlists the texture and destroys its picture, and only then releases the
    // device, which may be holding its own last reference.
    if (left == 0) {
        auto& list = self->device->textures;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        DestroyRendererPicture(*self);
        self->device->Release();
        delete self;
    }
    return left;
}
