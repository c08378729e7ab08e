// Pictures as the CPU renderer samples them: premultiplied 0xAARRGGBB texels
// (bytes B, G, R, A in memory), with a chain of ever smaller levels for
// drawing a picture smaller than its own size.
#pragma once

#include <cstdint>
#include <vector>

namespace platform {

struct TextureLevel {
    int width = 0;
    int height = 0;
    std::vector<uint32_t> texels;  // rows top to bottom
    bool opaque = false;           // every alpha 255
};

struct TextureLevels {
    std::vector<TextureLevel> levels;  // [0] the picture itself, each next half as large
    uint64_t id = 0;                   // tells these levels from any others made in the process
};

// The levels of a width x height picture of RGBA bytes (rows top to bottom):
// colours multiplied by their alpha, each next level the rounded mean of 2 x 2
// texels of the one before, down to 1 x 1.
TextureLevels MakeTextureLevels(int width, int height, const uint8_t* rgba);

}  // namespace platform
