// Textures: pictures in the texture's own pixel size, held the way the
// device's backend draws them.
#pragma once

#include <cstdint>

#include "d3d9.h"
#include "d3d9/device.h"
#include "raster/texture_levels.h"

struct SDL_Texture;

namespace platform {

struct Texture : IDirect3DTexture9 {
    ULONG references = 1;
    Device* device = nullptr;
    int width = 0;
    int height = 0;
    bool drawable = true;             // false once the device's output is gone
    TextureLevels levels;             // the picture, premultiplied
    SDL_Texture* picture = nullptr;   // Gpu: made from levels on a renderer
    Device* pictureDevice = nullptr;  // whose renderer made picture
    int scaleMode = -1;               // Gpu: the filter the picture was last given
};

Texture* AsTexture(IDirect3DTexture9* texture);

// Gpu: the texture's picture on the device's renderer, made anew there if it
// was made on another (an earlier device of the same window); false when it
// cannot be had.
bool PictureOn(Device& device, Texture& texture);

// A texture of width x height RGBA pixels (rows top to bottom) on the device,
// or null when the device has nothing to draw with or the size is unusable.
Texture* CreateDeviceTexture(Device& device, int width, int height, const uint8_t* rgba);

// The output went away and took the renderer's pictures with it; the
// textures stay drawable (on a device that takes over) or are done with.
void ForgetTexturePictures(Device& device, bool texturesStay);

}  // namespace platform
