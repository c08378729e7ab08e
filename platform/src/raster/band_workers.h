// Drawing a batch of quads into the target with every core: the target's rows
// are cut into bands, and the application's thread and a small pool of worker
// threads (one a further core) take bands until none is left. Each band draws
// every quad in order, clipped to itself, so the picture is exactly the one a
// single thread draws.
#pragma once

#include <cstddef>

#include "raster/band_draw.h"

namespace platform {

// threads: how many may draw at once, the caller's included (at most one a
// core); 0 for one a core when the batch is large enough to be worth it.
void DrawQuads(const RasterTarget& target, RasterQuad* quads, size_t count, unsigned threads = 0);

}  // namespace platform
