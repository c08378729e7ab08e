/*
 * Builds a picture's chain of levels: the RGBA bytes are premultiplied and packed into the first
 * level, which is then halved again and again down to 1 x 1. Each level is flagged opaque or not,
 * and the whole set gets a fresh id.
 */
#include "raster/texture_levels.h"

#include <algorithm>
#include <atomic>

namespace platform {
namespace {

uint32_t Premultiplied(const uint8_t* rgba) {
    const uint32_t a = rgba[3];
    // Rounds to nearest: c = 200 with a = 128 gives (25600 + 127) / 255 = 100; alpha 255 leaves c
    // as it is and alpha 0 gives 0.
    auto times = [a](uint32_t c) { return (c * a + 127) / 255; };
    return a << 24 | times(rgba[0]) << 16 | times(rgba[1]) << 8 | times(rgba[2]);
}

TextureLevel HalfOf(const TextureLevel& from) {
    TextureLevel level;
    // Halves with truncation but never below 1; a side of 1 reads its only column or row twice
    // through the min clamps below.
    level.width = std::max(1, from.width / 2);
    level.height = std::max(1, from.height / 2);
    level.texels.resize(size_t(level.width) * level.height);
    for (int y = 0; y < level.height; ++y) {
        const uint32_t* row0 = &from.texels[size_t(std::min(2 * y, from.height - 1)) * from.width];
        const uint32_t* row1 =
            &from.texels[size_t(std::min(2 * y + 1, from.height - 1)) * from.width];
        for (int x = 0; x < level.width; ++x) {
            const int x0 = std::min(2 * x, from.width - 1),
                      x1 = std::min(2 * x + 1, from.width - 1);
            uint32_t out = 0;
            // Each of the four bytes, alpha included, is averaged on its own with rounding: 1 + 2
            // + 2 + 2 = 7 gives (7 + 2) / 4 = 2.
            for (int shift = 0; shift < 32; shift += 8) {
                const uint32_t sum = (row0[x0] >> shift & 0xFF) + (row0[x1] >> shift & 0xFF) +
                                     (row1[x0] >> shift & 0xFF) + (row1[x1] >> shift & 0xFF);
                out |= ((sum + 2) / 4) << shift;
            }
            level.texels[size_t(y) * level.width + x] = out;
        }
    }
    return level;
}

}  // namespace

TextureLevels MakeTextureLevels(int width, int height, const uint8_t* rgba) {
    TextureLevels result;
    TextureLevel base;
    base.width = width;
    base.height = height;
    base.texels.resize(size_t(width) * height);
    for (size_t i = 0; i < base.texels.size(); ++i) base.texels[i] = Premultiplied(rgba + 4 * i);
    result.levels.push_back(std::move(base));
    // An 8 x 2 picture is followed by 4 x 1, 2 x 1 and 1 x 1, four levels in all.
    while (result.levels.back().width > 1 || result.levels.back().height > 1) {
        result.levels.push_back(HalfOf(result.levels.back()));
    }
    for (TextureLevel& level : result.levels) {
        level.opaque = std::all_of(level.texels.begin(), level.texels.end(),
                                   [](uint32_t texel) { return texel >> 24 == 0xFF; });
    }
    // Shared by every call and atomic, so threads making levels at once still get distinct ids;
    // the first is 1, leaving 0 for levels never made here.
    static std::atomic<uint64_t> made{0};
    result.id = ++made;
    return result;
}

}  // namespace platform
