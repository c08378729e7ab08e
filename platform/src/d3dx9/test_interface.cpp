// What tests may read back: the device's drawn picture and a batch's submissions.
#include "platform_test.h"

#include "d3d9/device.h"
#include "d3dx9/sprite.h"

using namespace platform;

bool ZoltReadBackBuffer(IDirect3DDevice9* device, ZoltFrame* frame) {
    if (device == nullptr || frame == nullptr) return false;
    Device* self = AsDevice(device);
    if (!ReadFrame(*self, frame->rgba)) return false;
    frame->width = self->width;
    frame->height = self->height;
    return true;
}

uint64_t ZoltSpriteGeometryCalls(ID3DXSprite* sprite) {
    return sprite ? AsSprite(sprite)->geometryCalls : 0;
}
