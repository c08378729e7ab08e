// Pictures the tests read back, such as captured frames: RGBA pixels, rows top
// to bottom.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>
#include <vector>

namespace testing_support {

struct Rgba {
    uint8_t r = 0, g = 0, b = 0, a = 255;
    bool operator==(const Rgba&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Rgba& c) {
    return out << "(" << int(c.r) << "," << int(c.g) << "," << int(c.b) << "," << int(c.a) << ")";
}

struct Picture {
    int width = 0, height = 0;
    std::vector<Rgba> pixels;
    // A pixel, or transparent black outside the picture (or when none was read).
    Rgba At(int x, int y) const {
        if (x < 0 || y < 0 || x >= width || y >= height) return Rgba{0, 0, 0, 0};
        return pixels[static_cast<size_t>(y) * width + x];
    }
};

// Reads a picture file (PNG, TGA, ...) as RGBA; empty when it cannot.
Picture ReadPicture(const std::string& path);

}  // namespace testing_support
