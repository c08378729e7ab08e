// The sprite batch on SDL's renderer: each quad's corners transformed and
// stored as SDL's vertices, and one geometry call a run of one texture.
#include <SDL.h>

#include <array>
#include <cmath>
#include <cstddef>

#include "d3d9/window_output.h"
#include "d3dx9/sprite.h"

namespace platform {

static_assert(sizeof(RendererVertex) == sizeof(SDL_Vertex) &&
                  offsetof(RendererVertex, x) == offsetof(SDL_Vertex, position) &&
                  offsetof(RendererVertex, r) == offsetof(SDL_Vertex, color) &&
                  offsetof(RendererVertex, u) == offsetof(SDL_Vertex, tex_coord),
              "RendererVertex is laid out as SDL_Vertex");

namespace {

SDL_Color ColourOf(D3DCOLOR colour, bool premultiplied) {
    const Uint8 alpha = static_cast<Uint8>(colour >> 24);
    auto channel = [&](int shift) {
        const unsigned value = colour >> shift & 0xFF;
        return static_cast<Uint8>(premultiplied ? (value * alpha + 127) / 255 : value);
    };
    return SDL_Color{channel(16), channel(8), channel(0), alpha};
}

// One corner: (x, y) before the transform, (u, v) in the texture.
SDL_Vertex Corner(const D3DXMATRIX& m, float x, float y, SDL_Color colour, float u, float v) {
    return SDL_Vertex{SDL_FPoint{x * m._11 + y * m._21 + m._41, x * m._12 + y * m._22 + m._42},
                      colour, SDL_FPoint{u, v}};
}

// Which corners, in which order, the quad is stored with: 0 to 3 being its
// top-left, top-right, bottom-left and bottom-right before the transform.
// SDL's software renderer copies a quad whose corners form an upright
// rectangle as a rectangle, which it gets right only when the texture runs
// along the same axes: so a transform that keeps the axes (a scale, a mirror,
// half a turn) has its corners snapped to 1/256 pixel, which makes the
// rectangle exact despite rounding, and stored from the screen's top-left
// corner, so mirroring becomes flipped texture coordinates. Any other quad is
// stored as drawn and goes through the triangle rasteriser.
std::array<int, 4> StoreOrder(SDL_Vertex (&corners)[4], const D3DXMATRIX& m) {
    constexpr float kTilt = 1e-5f;
    const bool keepsAxes =
        std::abs(m._12) <= kTilt * std::abs(m._11) && std::abs(m._21) <= kTilt * std::abs(m._22);
    if (!keepsAxes) return {0, 1, 2, 3};
    for (SDL_Vertex& v : corners) {
        v.position.x = std::round(v.position.x * 256) / 256;
        v.position.y = std::round(v.position.y * 256) / 256;
    }
    const bool mirroredX = corners[1].position.x < corners[0].position.x;
    const bool mirroredY = corners[2].position.y < corners[0].position.y;
    const int first = (mirroredX ? 1 : 0) + (mirroredY ? 2 : 0);
    return {first, first ^ 1, first ^ 2, first ^ 3};
}

// Two triangles for each of quads quads, split along the diagonal from the
// top-left to the bottom-right corner: (0 1 3) and (0 3 2) of every four vertices.
void CoverQuads(std::vector<int>& indices, size_t quads) {
    for (size_t quad = indices.size() / 6; quad < quads; ++quad) {
        const int v = static_cast<int>(quad * 4);
        indices.insert(indices.end(), {v, v + 1, v + 3, v, v + 3, v + 2});
    }
}

}  // namespace

void SubmitToRenderer(Sprite& sprite, Device& device) {
    SDL_Renderer* renderer = device.renderer;
    CoverQuads(sprite.indices, sprite.vertices.size() / 4);
    const SDL_ScaleMode scale = device.linearFilter ? SDL_ScaleModeLinear : SDL_ScaleModeNearest;
    for (SpriteRun& run : sprite.runs) {
        Texture& texture = *run.texture;
        if (!PictureOn(device, texture)) continue;
        SetPictureBlending(texture, sprite.alphaBlend);
        // Set only on a change: setting it binds the texture while earlier
        // draws may still be queued with another.
        if (texture.scaleMode != scale) {
            SDL_SetTextureScaleMode(texture.picture, scale);
            texture.scaleMode = scale;
        }
        // Indices count from the run's first vertex, so one index list serves every run.
        const auto* vertices =
            reinterpret_cast<const SDL_Vertex*>(&sprite.vertices[size_t(run.firstQuad) * 4]);
        SDL_RenderGeometry(renderer, texture.picture, vertices, run.quads * 4,
                           sprite.indices.data(), run.quads * 6);
    }
}

void QueueRendererQuad(Sprite& sprite, const Texture& texture, const RECT& r, float left, float top,
                       D3DCOLOR colour) {
    const float right = left + static_cast<float>(r.right - r.left);
    const float bottom = top + static_cast<float>(r.bottom - r.top);
    const float u0 = static_cast<float>(r.left) / texture.width;
    const float v0 = static_cast<float>(r.top) / texture.height;
    const float u1 = static_cast<float>(r.right) / texture.width;
    const float v1 = static_cast<float>(r.bottom) / texture.height;
    const SDL_Color c = ColourOf(colour, sprite.alphaBlend);
    const D3DXMATRIX& m = sprite.transform;
    SDL_Vertex corners[4] = {Corner(m, left, top, c, u0, v0), Corner(m, right, top, c, u1, v0),
                             Corner(m, left, bottom, c, u0, v1),
                             Corner(m, right, bottom, c, u1, v1)};
    for (int corner : StoreOrder(corners, m)) {
        const SDL_Vertex& v = corners[corner];
        sprite.vertices.push_back({v.position.x, v.position.y, v.color.r, v.color.g, v.color.b,
                                   v.color.a, v.tex_coord.x, v.tex_coord.y});
    }
}

}  // namespace platform
