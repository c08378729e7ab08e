/*
 * Draws a quad the slow, direct way so faster renderers can be checked against it: each pixel
 * centre is tested against the edges, and texel coordinates are computed from the quad's start
 * values and steps. The texels are then sampled nearest or bilinear, tinted by modulate, and
 * written over or blended onto the existing pixel.
 */
#include "reference_raster.h"

#include <algorithm>

namespace raster_test {
namespace {

using platform::RasterQuad;

bool Covers(const RasterQuad& quad, int x, int y) {
    // Pixel centres are in 1/256 units, so pixel 3 lies at 896; a centre is inside only when every
    // edge sum, plus bias, is at least 1.
    const int64_t cx = int64_t{x} * 256 + 128, cy = int64_t{y} * 256 + 128;
    for (const platform::QuadEdge& edge : quad.edges) {
        if (edge.a * cx + edge.b * cy + edge.c + edge.bias < 1) return false;
    }
    return true;
}

uint32_t Channel(uint32_t pixel, int channel) {
    return pixel >> (8 * channel) & 0xFF;
}

uint32_t Mix(uint32_t a, uint32_t b, uint32_t weight) {
    // Rounded blend of a toward b by weight/256: Mix(0, 255, 128) gives 128, and weight 0 returns
    // a unchanged.
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

// Texel index pair and weight along one axis, from a 16.16 coordinate that
// wraps as 32-bit arithmetic does.
struct Axis {
    int first, second;
    uint32_t weight;
};

Axis AxisOf(int64_t coordinate, bool linear, int lowest, int highest) {
    int32_t value = static_cast<int32_t>(static_cast<uint32_t>(coordinate));
    // Bilinear sampling steps back half a texel, since 16.16 holds 0.5 as 32768, so whole names
    // the texel left of the sample; 2.5 becomes 2.0, giving texels 2 and 3 with weight 0.
    if (linear) value = static_cast<int32_t>(static_cast<uint32_t>(value) - 32768u);
    const int32_t whole = value >> 16;
    return Axis{std::clamp(whole, lowest, highest), std::clamp(whole + 1, lowest, highest),
                linear ? static_cast<uint32_t>(value >> 8) & 0xFF : 0u};
}

}  // namespace

void ReferenceDraw(const platform::RasterTarget& target, const RasterQuad& quad) {
    const platform::TextureLevel& level = *quad.level;
    for (int y = 0; y < target.height; ++y) {
        for (int x = 0; x < target.width; ++x) {
            if (!Covers(quad, x, y)) continue;
            const Axis u =
                AxisOf(quad.u0 + quad.ux * x + quad.uy * y, quad.linear, quad.left, quad.right - 1);
            const Axis v =
                AxisOf(quad.v0 + quad.vx * x + quad.vy * y, quad.linear, quad.top, quad.bottom - 1);
            auto texel = [&](int tx, int ty) {
                return level.texels[size_t(ty) * level.width + tx];
            };
            uint32_t& pixel = target.pixels[size_t(y) * target.width + x];
            uint32_t out[4];
            for (int c = 0; c < 4; ++c) {
                const uint32_t top = Mix(Channel(texel(u.first, v.first), c),
                                         Channel(texel(u.second, v.first), c), u.weight);
                const uint32_t bottom = Mix(Channel(texel(u.first, v.second), c),
                                            Channel(texel(u.second, v.second), c), u.weight);
                out[c] = (Mix(top, bottom, v.weight) * quad.modulate[c] + 128) >> 8;
            }
            // Maps alpha 255 to 256 so an opaque source hides the destination completely, while
            // alpha 0 leaves the destination whole.
            const uint32_t cover = out[3] + (out[3] >> 7);
            uint32_t result = 0;
            for (int c = 0; c < 4; ++c) {
                const uint32_t value =
                    quad.blend ? out[c] + ((Channel(pixel, c) * (256 - cover) + 128) >> 8) : out[c];
                result |= value << (8 * c);
            }
            pixel = result;
        }
    }
}

}  // namespace raster_test
