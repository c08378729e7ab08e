// The sprite batch: quads queued between Begin and End, then drawn in queue
// order by the device's backend: rasterised by the CPU renderer, or handed to
// SDL's renderer in runs that share a texture.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9/device.h"
#include "d3d9/texture.h"
#include "d3dx9.h"
#include "raster/quad.h"

namespace platform {

// Consecutive quads of one texture. The run holds a reference to its texture
// until it is submitted, so a texture released meanwhile is still drawable.
struct SpriteRun {
    Texture* texture = nullptr;
    int firstQuad = 0;  // GPU: the run's first four vertices
    int quads = 0;
};

// A corner as SDL's renderer takes it (laid out as its SDL_Vertex): the position
// after the transform, the colour and the texture coordinates.
struct RendererVertex {
    float x, y;
    uint8_t r, g, b, a;
    float u, v;
};

struct Sprite : ID3DXSprite {
    ULONG references = 1;
    Device* device = nullptr;  // held
    bool open = false;
    bool alphaBlend = false;
    D3DXMATRIX transform{};
    std::vector<SpriteRun> runs;
    // Storage is kept from batch to batch.
    std::vector<QuadDraw> quadDraws;       // CPU drawing behind: in Draw order, set up later
    std::vector<RasterQuad> rasterQuads;   // CPU: in Draw order, those that reach the target
    std::vector<RendererVertex> vertices;  // GPU: four vertices a quad, in Draw order
    std::vector<int> indices;              // GPU: two triangles a quad, shared by every run
    uint64_t geometryCalls = 0;            // runs submitted
};

Sprite* AsSprite(ID3DXSprite* sprite);

// Hands the queued quads to the device's backend and empties the queue.
void SubmitQueuedQuads(Sprite& sprite);

// GPU: the quad's corners, (left, top) to (right, bottom) before the
// transform, with the source rectangle r of the texture.
// GPU: the queued quads to SDL's renderer, one geometry call a run
// (d3dx9/sprite_renderer.cpp; a build without SDL's renderer has no GPU backend).
void SubmitToRenderer(Sprite& sprite, Device& device);
void QueueRendererQuad(Sprite& sprite, const Texture& texture, const RECT& r, float left, float top,
                       D3DCOLOR colour);

}  // namespace platform
