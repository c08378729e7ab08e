// Submission of the queued quads to the device's backend, in the order they
// were drawn: the CPU renderer rasterises them all at once; SDL's renderer
// takes one geometry call for each run of quads that share a texture.
#include "d3d9/frame_behind.h"
#include "d3dx9/sprite.h"
#include "raster/band_workers.h"

namespace platform {

void SubmitQueuedQuads(Sprite& sprite) {
    Device& device = DrawingDevice(*sprite.device);
    if (RecordsDrawing(device)) {
        RecordDraws(device, sprite.quadDraws);
        for (const SpriteRun& run : sprite.runs) HoldForFrame(device, run.texture);
    } else if (device.backend == Backend::Cpu) {
        SettleFrame(device);
        DrawQuads(FrameTarget(device), sprite.rasterQuads.data(), sprite.rasterQuads.size());
    } else if (device.backend == Backend::Gpu) {
        SubmitToRenderer(sprite, device);
    }
    if (device.backend != Backend::None) sprite.geometryCalls += sprite.runs.size();
    for (SpriteRun& run : sprite.runs) run.texture->Release();
    sprite.runs.clear();
    sprite.quadDraws.clear();
    sprite.rasterQuads.clear();
    sprite.vertices.clear();
}

}  // namespace platform
