#include "d3d9/texture.h"

#include <algorithm>

#include "d3d9/sdl_output.h"

namespace platform {

Texture* AsTexture(IDirect3DTexture9* texture) {
    return static_cast<Texture*>(texture);
}

Texture* CreateDeviceTexture(Device& device, int width, int height, const uint8_t* rgba) {
    if (device.backend == Backend::None || width <= 0 || height <= 0 || rgba == nullptr) {
        return nullptr;
    }
    auto* texture = new Texture;
    texture->width = width;
    texture->height = height;
    texture->levels = MakeTextureLevels(width, height, rgba);
    if (device.backend == Backend::Gpu) {
        if (!CreateRendererPicture(device, *texture)) {
            delete texture;
            return nullptr;
        }
        texture->levels = {};  // the renderer holds the picture
    }
    texture->device = &device;
    device.AddRef();
    device.textures.push_back(texture);
    return texture;
}

void ForgetTexturePictures(Device& device) {
    for (Texture* texture : device.textures) {
        texture->drawable = false;
        texture->picture = nullptr;  // went with the renderer
        texture->levels = {};
    }
}

}  // namespace platform

using namespace platform;

ULONG IDirect3DTexture9::AddRef() {
    return ++AsTexture(this)->references;
}

ULONG IDirect3DTexture9::Release() {
    Texture* self = AsTexture(this);
    ULONG left = --self->references;
    if (left == 0) {
        auto& list = self->device->textures;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
        DestroyRendererPicture(*self);
        self->device->Release();
        delete self;
    }
    return left;
}
