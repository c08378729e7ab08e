// One textured quad ready to rasterise, and how it is made from a sprite draw.
//
// Coverage: the quad's four corners are snapped to 1/256 pixel and a pixel is
// covered when its centre lies inside all four edges; a centre exactly on an
// edge belongs to the quad only when that is a top or a left edge, so quads
// that share an edge neither overlap nor leave a gap.
//
// Texels: each covered pixel's centre maps back into the picture through the
// inverse of the draw's transform, as 16.16 fixed-point texel coordinates of
// the chosen level; sampling is bilinear (texel centres at +0.5) or nearest,
// with texel indices clamped inside the source rectangle.
//
// Pixels: the sample (premultiplied) is multiplied by the colour and laid over
// the target (source-over), or replaces it when the batch does not blend.
// All per-pixel arithmetic is integer, so every path gives the same pixels.
#pragma once

#include <cstdint>
#include <vector>

#include "raster/texture_levels.h"

namespace platform {

// An edge: E = a * X + b * Y + c at a point (X, Y) in 1/256 pixel, positive
// inside; bias 1 on a top or left edge, where E = 0 also counts as inside.
struct QuadEdge {
    int64_t a = 0, b = 0, c = 0;
    int64_t bias = 0;
};

enum class QuadKind : uint8_t {
    Copy,     // upright, one texel a pixel, no filtering: rows of texels read as they lie
    Upright,  // upright, scaled or mirrored: a row reads two rows of texels
    General,  // turned: each pixel reads its own texels
};

// Columns [begin, end) of a row of kept samples.
struct SampleSpan {
    int begin = 0, end = 0;
};

struct RasterQuad {
    uint64_t texture = 0;  // the levels' id
    const TextureLevel* level = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;  // source rectangle in the level's texels
    int rowBegin = 0, rowEnd = 0;                  // rows that may be covered, inside the target
    int columnBegin = 0, columnEnd = 0;            // columns that may be covered, inside the target
    QuadEdge edges[4];
    // Texel coordinates (16.16) at the centre of pixel (0, 0), and their steps a
    // pixel to the right (x) and a pixel down (y).
    int64_t u0 = 0, ux = 0, uy = 0;
    int64_t v0 = 0, vx = 0, vy = 0;
    uint16_t modulate[4] = {256, 256, 256, 256};  // B, G, R, A: 0 to 256
    QuadKind kind = QuadKind::General;
    bool blend = true;
    bool linear = true;
    bool opaque = false;  // every pixel it draws covers the target wholly
    // Upright quads: the rows and columns the whole quad covers, the target aside.
    int fullRowBegin = 0, fullRowEnd = 0, fullColumnBegin = 0, fullColumnEnd = 0;
    // Upright quads drawn before: their samples, kept (see sample_cache.h), a
    // row for each of the whole quad's rows, a sample for each of its columns,
    // and kSamplesPastEnd more after the last, so a vector may be read whole.
    const uint32_t* samples = nullptr;
    // With the samples, for each of those rows the columns (from the quad's
    // first) from its first sample that is not 0 to past its last. A sample of 0
    // (clear) leaves a blended target as it is, so no pixel outside is drawn.
    const SampleSpan* sampleSpans = nullptr;
};

constexpr size_t kSamplesPastEnd = 16;

// A sprite draw: the source rectangle [left, right) x [top, bottom) of the
// picture (inside it, not empty), placed with its top-left corner at local
// (x, y) and mapped to the target by (lx, ly) -> (lx * a + ly * c + tx, lx * b + ly * d + ty).
struct QuadDraw {
    const TextureLevels* texture = nullptr;
    int left = 0, top = 0, right = 0, bottom = 0;
    float x = 0, y = 0;
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    uint32_t colour = 0xFFFFFFFF;  // 0xAARRGGBB
    bool blend = true;
    bool linear = true;
};

// The quad for a draw on a target of width x height pixels. False when it
// covers no pixel of the target for certain, or cannot be drawn: a corner
// beyond a million pixels, or a quad thinner than the finest texel step allows.
bool SetUpQuad(const QuadDraw& draw, int width, int height, RasterQuad& quad);

// Appends draw's quad to quads if it reaches a target of width x height pixels
// (inline: a sprite's Draw calls it for each sprite).
inline void AddQuad(const QuadDraw& draw, int width, int height, std::vector<RasterQuad>& quads) {
    // Made where it is set up, while that memory is at hand.
    quads.emplace_back();
    if (!SetUpQuad(draw, width, height, quads.back())) quads.pop_back();
}

// The quads of draws that reach a target of width x height pixels, in order,
// into quads (its storage kept).
void SetUpQuads(const std::vector<QuadDraw>& draws, int width, int height,
                std::vector<RasterQuad>& quads);

// The covered columns [begin, end) of row y (begin >= end: none).
void RowSpan(const RasterQuad& quad, int y, int& begin, int& end);

}  // namespace platform
