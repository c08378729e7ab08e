// Drawing quads into the rows of one band of the target, with the widest
// vector instructions the processor has (chosen at run time).
#pragma once

#include <cstddef>
#include <cstdint>

#include "raster/quad.h"

namespace platform {

struct RasterTarget {
    uint32_t* pixels = nullptr;  // 0xAARRGGBB, rows top to bottom
    int width = 0;
    int height = 0;
};

// Draws every quad, in order, clipped to rows [rowBegin, rowEnd).
void DrawQuadsInBand(const RasterTarget& target, const RasterQuad* quads, size_t count,
                     int rowBegin, int rowEnd);

// The same for the quads quads[listed[0]], quads[listed[1]], ... in that order.
void DrawListedQuadsInBand(const RasterTarget& target, const RasterQuad* quads,
                           const uint32_t* listed, size_t count, int rowBegin, int rowEnd);

// The samples (before colour and blending) of an upright quad's whole extent:
// fullRowEnd - fullRowBegin rows of fullColumnEnd - fullColumnBegin into out.
void SampleUprightQuad(const RasterQuad& quad, uint32_t* out);

// The instruction set DrawQuadsInBand uses now (a Highway target bit).
int64_t BandDrawingTarget();

}  // namespace platform
