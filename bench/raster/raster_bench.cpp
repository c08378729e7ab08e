// The CPU renderer's paths, in nanoseconds a pixel: one quad of a 128 x 128
// picture (unscaled, or scaled about twice) drawn into an 800 x 600 frame on one thread, with the
// best instruction set the processor has and with the one-pixel-at-a-time fallback beside it.
#include <benchmark/benchmark.h>
#include <hwy/targets.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "raster/band_workers.h"
#include "raster/sample_cache.h"

namespace {

using platform::QuadDraw;
using platform::RasterQuad;

constexpr int kWidth = 800, kHeight = 600;

// Builds a 128 x 128 RGBA test picture: red x*2, green y*2, blue x^y. Alpha is 255 when opaque,
// else the low byte of x*y, so the translucent one mixes clear, partial and solid texels.
platform::TextureLevels Picture(bool opaque) {
    std::vector<uint8_t> rgba;
    for (int y = 0; y < 128; ++y) {
        for (int x = 0; x < 128; ++x) {
            rgba.insert(rgba.end(), {uint8_t(x * 2), uint8_t(y * 2), uint8_t(x ^ y),
                                     uint8_t(opaque ? 255 : (x * y) & 0xFF)});
        }
    }
    return platform::MakeTextureLevels(128, 128, rgba.data());
}

// Each value selects one quad set-up in DrawFor and one registered benchmark name.
enum class Path { CopyOpaque, CopyTinted, UprightScaled, Kept, Turned };

// Places the translucent picture's whole 128 x 128 rectangle at (100, 100) with a tint, and sets
// a, b, c, d to scale times a rotation. CopyOpaque swaps in the opaque picture and white. Turned,
// at 2 and pi/7, gives a = d ≈ 1.802, b ≈ 0.868 and c ≈ -0.868.
QuadDraw DrawFor(Path path, const platform::TextureLevels& opaque,
                 const platform::TextureLevels& clear) {
    QuadDraw draw;
    draw.texture = &clear;
    draw.right = draw.bottom = 128;
    draw.colour = 0xC080A0FF;
    draw.tx = 100, draw.ty = 100;
    double scale = 1, turn = 0;
    switch (path) {
        case Path::CopyOpaque:
            draw.texture = &opaque, draw.colour = 0xFFFFFFFF, scale = 2;
            break;
        case Path::CopyTinted:
            scale = 2;
            break;
        case Path::UprightScaled:
        case Path::Kept:
            scale = 2.03;
            break;
        case Path::Turned:
            scale = 2, turn = std::numbers::pi / 7;
            break;
    }
    draw.a = float(scale * std::cos(turn)), draw.b = float(scale * std::sin(turn));
    draw.c = -draw.b, draw.d = draw.a;
    return draw;
}

void DrawPath(benchmark::State& state, Path path, bool fallback) {
    const platform::TextureLevels opaque = Picture(true), clear = Picture(false);
    std::vector<uint32_t> frame(size_t(kWidth) * kHeight, 0xFF203040u);
    const platform::RasterTarget target{frame.data(), kWidth, kHeight};
    QuadDraw draw = DrawFor(path, opaque, clear);
    RasterQuad quad;
    // The copy paths get scale 2 from DrawFor and then have a and d set to 1; with b and c at 0
    // the quad is drawn unscaled.
    if (path == Path::CopyOpaque || path == Path::CopyTinted) draw.a = draw.d = 1;  // unscaled
    if (!platform::SetUpQuad(draw, kWidth, kHeight, quad)) state.SkipWithError("no quad");
    // Restricting Highway to its scalar target forces the one-pixel-at-a-time path. The reset to 0
    // after the loop lets the next benchmark use every supported target again.
    if (fallback) hwy::SetSupportedTargetsForTest(HWY_SCALAR);
    // Clears whatever an earlier benchmark kept, so each benchmark starts with none.
    platform::ForgetKeptSamples();
    // Counts the pixels one draw covers, summed row by row from RowSpan; an empty or reversed span
    // counts as 0.
    size_t pixels = 0;
    for (int y = quad.rowBegin; y < quad.rowEnd; ++y) {
        int begin, end;
        platform::RowSpan(quad, y, begin, end);
        pixels += size_t(std::max(0, end - begin));
    }
    for (auto _ : state) {
        // Each iteration draws a copy of the set-up quad, so the one held here stays the same
        // across iterations.
        RasterQuad drawn = quad;
        if (path == Path::Kept) {
            platform::DrawQuads(target, &drawn, 1, 1);  // met before: drawn from kept samples
        } else {
            platform::DrawQuadsInBand(target, &drawn, 1, 0, kHeight);
        }
        // Keeps the compiler from dropping the writes to the frame.
        benchmark::DoNotOptimize(frame.data());
    }
    hwy::SetSupportedTargetsForTest(0);
    // A rate of pixels a second, inverted, gives seconds a pixel over all iterations.
    state.counters["ns/pixel"] =
        benchmark::Counter(double(pixels) * double(state.iterations()),
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.SetLabel(std::to_string(pixels) + " pixels");
}

// Registers ten benchmarks: each of the five paths with vectors and with the one-pixel-at-a-time
// fallback.
void Register() {
    struct Named {
        const char* name;
        Path path;
    };
    for (const Named& n :
         {Named{"copy_opaque", Path::CopyOpaque}, Named{"copy_tinted", Path::CopyTinted},
          Named{"upright_scaled", Path::UprightScaled}, Named{"kept_samples", Path::Kept},
          Named{"turned", Path::Turned}}) {
        for (bool fallback : {false, true}) {
            benchmark::RegisterBenchmark(
                (std::string(n.name) + (fallback ? "/one_pixel_at_a_time" : "/vectors")).c_str(),
                [n, fallback](benchmark::State& state) { DrawPath(state, n.path, fallback); });
        }
    }
}

// The comma expression runs Register during static initialisation, before the benchmark library
// lists what is registered.
const int registered = (Register(), 0);

}  // namespace
