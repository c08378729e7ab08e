// Drawing a batch of quads into the target with every core: the target's rows
// are cut into bands, and the application's thread and a small pool of worker
// threads (one a further core) take bands until none is left. Each band draws
// every quad in order, clipped to itself, so the picture is exactly the one a
// single thread draws.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "raster/band_draw.h"

namespace platform {

// threads: how many may draw at once, the caller's included (at most one a
// core); 0 for one a core when the batch is large enough to be worth it.
// A batch being drawn behind (below) is finished first.
void DrawQuads(const RasterTarget& target, RasterQuad* quads, size_t count, unsigned threads = 0);

// Drawing behind the caller: the worker threads fill the target (if fill is
// given) and set up and draw the draws' quads (the draws are taken from the
// vector, which is left empty) while the caller goes on; the target's pixels
// and the draws' textures must stay as they are until FinishDrawingBehind
// returns. One batch at a time: a start finishes the batch before. Without
// worker threads it draws at once.
bool CanDrawBehind();
void StartDrawingBehind(const RasterTarget& target, std::optional<uint32_t> fill,
                        std::vector<QuadDraw>& draws);
// Draws what is left of the batch behind with the caller's thread too, and
// returns when it is all drawn (at once when there is none).
void FinishDrawingBehind();

}  // namespace platform
