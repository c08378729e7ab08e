// Samples kept from batch to batch. Games draw the same picture the same way
// again and again (a ball sheet's cells at a handful of scales, glyphs,
// tiles), at whole-pixel positions, so an upright quad's samples (bilinear
// filtering included) repeat exactly: they depend on the texture level, the
// source rectangle, the texel steps and where the quad's first pixel falls in
// the texels, not on where it lies on the target. A shape met a second time is
// sampled once into memory and then copied, coloured and blended like an
// unscaled picture. The pixels are the same either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "raster/quad.h"

namespace platform {

// Sampling that must be done before the batch is drawn.
struct SampleJob {
    const RasterQuad* quad = nullptr;
    uint32_t* out = nullptr;
    SampleSpan* spans = nullptr;  // a row's samples that are not 0
};

// Points quad.samples of each upright, scaled quad whose shape was met before
// at that shape's kept samples (and sampleSpans at their spans); the shapes
// not yet sampled go into jobs.
void AttachKeptSamples(RasterQuad* quads, size_t count, std::vector<SampleJob>& jobs);

// Samples a job's shape and finds its rows' spans.
void RunSampleJob(const SampleJob& job);

// Forgets every kept shape (tests).
void ForgetKeptSamples();

}  // namespace platform
