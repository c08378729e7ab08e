// A plain scalar rendering of a set-up quad, pixel by pixel: every pixel of
// the target tested against the four edges, its texel coordinates computed
// anew, sampled, coloured and laid over the target. The renderer's fast paths
// must give exactly these pixels.
#pragma once

#include "raster/band_draw.h"
#include "raster/quad.h"

namespace raster_test {

void ReferenceDraw(const platform::RasterTarget& target, const platform::RasterQuad& quad);

}  // namespace raster_test
