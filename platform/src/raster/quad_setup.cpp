// From a sprite draw to a quad: corners, edges, the level and the inverse mapping.
#include <algorithm>
#include <cmath>

#include "raster/quad.h"

namespace platform {
namespace {

constexpr double kSubpixels = 256;              // corners snap to 1/256 pixel
constexpr double kFixedOne = 65536;             // texel coordinates are 16.16
constexpr double kMaxCorner = 1 << 20;          // pixels from the target's origin
constexpr int64_t kMaxStep = int64_t{1} << 29;  // texels a pixel, in 16.16

// Rounds half away from zero, as llround does, without a library call.
int64_t Round(double value) {
    return static_cast<int64_t>(value < 0 ? value - 0.5 : value + 0.5);
}

int64_t FloorDiv(int64_t n, int64_t d) {  // d > 0
    return n >= 0 ? n / d : -((-n + d - 1) / d);
}

// Narrows [begin, end) to the integers i with coefficient * i + constant >= 1.
void Narrow(int64_t coefficient, int64_t constant, int& begin, int& end) {
    if (coefficient == 0) {
        if (constant < 1) end = begin;
        return;
    }
    if (coefficient > 0) {
        const int64_t first =
            -FloorDiv(constant - 1, coefficient);  // ceil((1 - constant) / coefficient)
        if (first > begin) begin = static_cast<int>(std::min<int64_t>(first, end));
    } else {
        const int64_t last = FloorDiv(constant - 1, -coefficient);
        if (last + 1 < end) end = static_cast<int>(std::max<int64_t>(last + 1, begin));
    }
}

// The first pixel whose centre lies at or after a position in 1/256 pixel,
// and the last whose centre lies at or before it (shifts floor).
int64_t FirstCentreFrom(int64_t subpixels) {
    return -((128 - subpixels) >> 8);
}
int64_t LastCentreTo(int64_t subpixels) {
    return (subpixels - 128) >> 8;
}

struct Point {
    int64_t x, y;  // 1/256 pixel
};

QuadEdge EdgeFrom(Point from, Point to) {
    const int64_t dx = to.x - from.x, dy = to.y - from.y;
    QuadEdge edge;
    edge.a = -dy;
    edge.b = dx;
    edge.c = dy * from.x - dx * from.y;
    edge.bias = (dy < 0 || (dy == 0 && dx > 0)) ? 1 : 0;
    return edge;
}

// The level a draw reads: the one where a pixel steps at most two texels,
// among those on whose texel grid the source rectangle lies (a sheet's
// neighbouring cells then never mix in).
int ChooseLevel(const QuadDraw& draw, double texelsPerPixel) {
    if (!draw.linear || !(texelsPerPixel >= 2)) return 0;
    const auto& levels = draw.texture->levels;
    int level = std::min(static_cast<int>(std::floor(std::log2(texelsPerPixel))),
                         static_cast<int>(levels.size()) - 1);
    const bool whole = draw.left == 0 && draw.top == 0 && draw.right == levels[0].width &&
                       draw.bottom == levels[0].height;
    if (whole) return level;
    while (level > 0) {
        const int mask = (1 << level) - 1;
        if (((draw.left | draw.top | draw.right | draw.bottom) & mask) == 0) break;
        --level;
    }
    return level;
}

uint16_t Multiplier(uint32_t value) {  // 0..255 to 0..256
    return static_cast<uint16_t>(value + (value >> 7));
}

}  // namespace

bool SetUpQuad(const QuadDraw& draw, int width, int height, RasterQuad& quad) {
    const double w = draw.right - draw.left, h = draw.bottom - draw.top;
    const double a = draw.a, b = draw.b, c = draw.c, d = draw.d;
    const double determinant = a * d - b * c;
    // Corners (0, 0), (w, 0), (0, h), (w, h) of the source rectangle, each
    // mapped from its own local point, so quads that share a corner's local
    // point share its place exactly.
    double cornerX[4], cornerY[4];
    for (int i = 0; i < 4; ++i) {
        const double lx = double(draw.x) + (i & 1 ? w : 0), ly = double(draw.y) + (i & 2 ? h : 0);
        cornerX[i] = lx * a + ly * c + draw.tx;
        cornerY[i] = lx * b + ly * d + draw.ty;
    }
    if (!(determinant != 0) || !std::isfinite(determinant)) return false;
    for (int i = 0; i < 4; ++i) {
        if (!std::isfinite(cornerX[i]) || !std::isfinite(cornerY[i])) return false;
    }
    const double originX = cornerX[0], originY = cornerY[0];
    const auto [minX, maxX] = std::minmax_element(cornerX, cornerX + 4);
    const auto [minY, maxY] = std::minmax_element(cornerY, cornerY + 4);
    if (*maxX <= 0 || *maxY <= 0 || *minX >= width || *minY >= height) return false;
    if (!(*minX > -kMaxCorner && *maxX<kMaxCorner&& * minY> - kMaxCorner && *maxY < kMaxCorner)) {
        return false;
    }
    Point p[4];
    for (int i = 0; i < 4; ++i) {
        p[i] = Point{Round(cornerX[i] * kSubpixels), Round(cornerY[i] * kSubpixels)};
    }
    // Around the quad: 0, 1, 3, 2; inside is on the positive side of every
    // edge, so a mirrored quad is walked the other way round.
    const int64_t area =
        (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
    if (area == 0 || (area > 0) != (determinant > 0)) return false;
    const int order[4] = {0, 1, 3, 2};
    for (int i = 0; i < 4; ++i) {
        const Point from = p[order[i]], to = p[order[(i + 1) % 4]];
        quad.edges[i] = determinant > 0 ? EdgeFrom(from, to) : EdgeFrom(to, from);
    }

    // Rows and columns whose pixel centres the corners' box holds.
    const int64_t boxLeft = std::min({p[0].x, p[1].x, p[2].x, p[3].x});
    const int64_t boxRight = std::max({p[0].x, p[1].x, p[2].x, p[3].x});
    const int64_t boxTop = std::min({p[0].y, p[1].y, p[2].y, p[3].y});
    const int64_t boxBottom = std::max({p[0].y, p[1].y, p[2].y, p[3].y});
    quad.columnBegin = static_cast<int>(std::max<int64_t>(0, FirstCentreFrom(boxLeft)));
    quad.columnEnd = static_cast<int>(std::min<int64_t>(width, LastCentreTo(boxRight) + 1));
    quad.rowBegin = static_cast<int>(std::max<int64_t>(0, FirstCentreFrom(boxTop)));
    quad.rowEnd = static_cast<int>(std::min<int64_t>(height, LastCentreTo(boxBottom) + 1));
    if (quad.columnBegin >= quad.columnEnd || quad.rowBegin >= quad.rowEnd) return false;

    // Where a pixel centre lies in the source rectangle, in level-0 texels.
    const double sx = d / determinant, sy = -c / determinant;
    const double tx = -b / determinant, ty = a / determinant;
    // Rounded to fixed point at the pixel holding the first corner, so a quad
    // moved by whole pixels gets the same texel coordinates at the same pixels
    // of itself.
    const double anchorX = std::floor(originX), anchorY = std::floor(originY);
    const double s0 = (anchorX + 0.5 - originX) * sx + (anchorY + 0.5 - originY) * sy;
    const double t0 = (anchorX + 0.5 - originX) * tx + (anchorY + 0.5 - originY) * ty;
    const int levelIndex =
        ChooseLevel(draw, std::max(std::sqrt(sx * sx + tx * tx), std::sqrt(sy * sy + ty * ty)));
    const TextureLevel& level = draw.texture->levels[size_t(levelIndex)];
    const double toLevel = kFixedOne / double(1 << levelIndex);
    quad.texture = draw.texture->id;
    quad.level = &level;
    quad.left = draw.left >> levelIndex;
    quad.top = draw.top >> levelIndex;
    quad.right = std::max(quad.left + 1, std::min(draw.right >> levelIndex, level.width));
    quad.bottom = std::max(quad.top + 1, std::min(draw.bottom >> levelIndex, level.height));
    quad.ux = Round(sx * toLevel);
    quad.uy = Round(sy * toLevel);
    quad.vx = Round(tx * toLevel);
    quad.vy = Round(ty * toLevel);
    const int64_t ax = static_cast<int64_t>(anchorX), ay = static_cast<int64_t>(anchorY);
    quad.u0 = Round((draw.left + s0) * toLevel) - quad.ux * ax - quad.uy * ay;
    quad.v0 = Round((draw.top + t0) * toLevel) - quad.vx * ax - quad.vy * ay;
    for (int64_t step : {quad.ux, quad.uy, quad.vx, quad.vy}) {
        if (step <= -kMaxStep || step >= kMaxStep) return false;
    }

    quad.blend = draw.blend;
    quad.opaque = level.opaque && draw.colour >> 24 == 0xFF;
    quad.linear = draw.linear;
    const uint32_t alpha = draw.colour >> 24;
    for (int channel = 0; channel < 3; ++channel) {
        const uint32_t value = draw.colour >> (8 * channel) & 0xFF;
        // Blending takes premultiplied colour; a plain write takes the colour as it is.
        quad.modulate[channel] = Multiplier(draw.blend ? (value * alpha + 127) / 255 : value);
    }
    quad.modulate[3] = Multiplier(alpha);

    quad.kind = QuadKind::General;
    const bool uprightCorners =
        p[0].y == p[1].y && p[2].y == p[3].y && p[0].x == p[2].x && p[1].x == p[3].x;
    if (uprightCorners && quad.uy == 0 && quad.vx == 0) {
        const int64_t half = quad.linear ? 32768 : 0;
        const bool whole =
            ((quad.u0 - half) >> 8 & 0xFF) == 0 && ((quad.v0 - half) >> 8 & 0xFF) == 0;
        // Upright: exact rows, and the same columns in every row, first as
        // the whole quad covers them, then inside the target.
        int rowBegin = static_cast<int>(FirstCentreFrom(boxTop));
        int rowEnd = static_cast<int>(LastCentreTo(boxBottom) + 1);
        int columnBegin = static_cast<int>(FirstCentreFrom(boxLeft));
        int columnEnd = static_cast<int>(LastCentreTo(boxRight) + 1);
        for (const QuadEdge& edge : quad.edges) {
            if (edge.a == 0)
                Narrow(edge.b * 256, edge.b * 128 + edge.c + edge.bias, rowBegin, rowEnd);
            if (edge.b == 0)
                Narrow(edge.a * 256, edge.a * 128 + edge.c + edge.bias, columnBegin, columnEnd);
        }
        quad.fullRowBegin = rowBegin, quad.fullRowEnd = rowEnd;
        quad.fullColumnBegin = columnBegin, quad.fullColumnEnd = columnEnd;
        quad.rowBegin = std::max(rowBegin, 0), quad.rowEnd = std::min(rowEnd, height);
        quad.columnBegin = std::max(columnBegin, 0), quad.columnEnd = std::min(columnEnd, width);
        if (quad.rowBegin >= quad.rowEnd || quad.columnBegin >= quad.columnEnd) return false;
        quad.kind = quad.ux == 65536 && quad.vy == 65536 && (whole || !quad.linear)
                        ? QuadKind::Copy
                        : QuadKind::Upright;
    }
    return true;
}

void SetUpQuads(const std::vector<QuadDraw>& draws, int width, int height,
                std::vector<RasterQuad>& quads) {
    quads.clear();
    for (const QuadDraw& draw : draws) AddQuad(draw, width, height, quads);
}

void RowSpan(const RasterQuad& quad, int y, int& begin, int& end) {
    begin = quad.columnBegin;
    end = quad.columnEnd;
    if (quad.kind != QuadKind::General) return;  // set up exact, the same in every row
    const int64_t centreY = int64_t{y} * 256 + 128;
    for (const QuadEdge& edge : quad.edges) {
        Narrow(edge.a * 256, edge.a * 128 + edge.b * centreY + edge.c + edge.bias, begin, end);
        if (begin >= end) return;
    }
}

}  // namespace platform
