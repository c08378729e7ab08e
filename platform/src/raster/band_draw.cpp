// The per-pixel work, compiled once for each instruction set and dispatched at
// run time. A pixel's channels are worked on in 16-bit lanes, two channels of
// a pixel at a time (blue and red, green and alpha: 0x00RR00BB, 0x00AA00GG):
// bilinear weights w in 0..255 give (a * (256 - w) + b * w + 128) >> 8, the
// colour a multiplier m in 0..256 gives (s * m + 128) >> 8, and source-over
// lays the result o on the target t as o + ((t * (256 - A) + 128) >> 8), A
// being o's alpha widened to 0..256. None of these can overflow 16 bits or
// exceed 255.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/band_draw.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <type_traits>

#include "raster/band_draw.h"

HWY_BEFORE_NAMESPACE();
namespace platform {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

#if HWY_TARGET != HWY_SCALAR
using D32 = hn::ScalableTag<uint32_t>;
using DI32 = hn::RebindToSigned<D32>;
using D16 = hn::Repartition<uint16_t, D32>;
using V32 = hn::Vec<D32>;
using VI32 = hn::Vec<DI32>;
using V16 = hn::Vec<D16>;

// A vector of pixels as two vectors of channel pairs.
struct Pairs {
    V16 blueRed, greenAlpha;
};

HWY_INLINE Pairs Split(V32 pixels) {
    const D32 d32;
    const V32 mask = hn::Set(d32, 0x00FF00FFu);
    return Pairs{hn::BitCast(D16(), hn::And(pixels, mask)),
                 hn::ShiftRight<8>(hn::BitCast(D16(), pixels))};
}

HWY_INLINE V32 Join(const Pairs& pairs) {
    const D32 d32;
    return hn::Or(hn::BitCast(d32, pairs.blueRed),
                  hn::ShiftLeft<8>(hn::BitCast(d32, pairs.greenAlpha)));
}

// A value of each pixel (one a 32-bit lane, at most 256) in both its 16-bit lanes.
HWY_INLINE V16 Spread(V32 value) {
    return hn::BitCast(D16(), hn::Or(value, hn::ShiftLeft<16>(value)));
}

HWY_INLINE V16 Lerp(V16 a, V16 b, V16 weight, V16 rest) {
    return hn::ShiftRight<8>(
        hn::Add(hn::Add(hn::Mul(a, rest), hn::Mul(b, weight)), hn::Set(D16(), 128)));
}

HWY_INLINE V16 Scale(V16 value, V16 by) {
    return hn::ShiftRight<8>(hn::Add(hn::Mul(value, by), hn::Set(D16(), 128)));
}

// What stays the same over a quad's pixels.
struct Shading {
    V16 blueRed, greenAlpha;  // the colour's multipliers
    bool plainColour;         // all multipliers 256: the sample passes unchanged
    bool blend;               // laid over the target, which shows through
};

// Colour (unless plain), then source-over (if blending) or a plain write.
template <bool kColour, bool kBlend>
HWY_INLINE V32 ShadeAs(const Shading& shading, V32 sample, V32 target) {
    Pairs out = Split(sample);
    if constexpr (kColour) {
        out.blueRed = Scale(out.blueRed, shading.blueRed);
        out.greenAlpha = Scale(out.greenAlpha, shading.greenAlpha);
    }
    if constexpr (!kBlend) return Join(out);
    const V16 alpha = Spread(hn::ShiftRight<16>(hn::BitCast(D32(), out.greenAlpha)));
    const V16 keep = hn::Sub(hn::Set(D16(), 256), hn::Add(alpha, hn::ShiftRight<7>(alpha)));
    const Pairs under = Split(target);
    out.blueRed = hn::Add(out.blueRed, Scale(under.blueRed, keep));
    out.greenAlpha = hn::Add(out.greenAlpha, Scale(under.greenAlpha, keep));
    return Join(out);
}

// Calls f(colour, blend) with the shading's colouring and blending as
// std::bool_constant, so that f can be made for each.
template <class F>
HWY_INLINE decltype(auto) AsShading(const Shading& shading, const F& f) {
    using Yes = std::true_type;
    using No = std::false_type;
    if (shading.plainColour) return shading.blend ? f(No(), Yes()) : f(No(), No());
    return shading.blend ? f(Yes(), Yes()) : f(Yes(), No());
}

HWY_INLINE V32 Shade(const Shading& shading, V32 sample, V32 target) {
    return AsShading(
        shading, [&](auto colour, auto blend) __attribute__((always_inline)) {
            return ShadeAs<colour, blend>(shading, sample, target);
        });
}

// Bilinear mix of four texels a pixel, weights fx across and fy down.
HWY_INLINE V32 Bilinear(V32 t00, V32 t10, V32 t01, V32 t11, V32 fx, V32 fy) {
    const V16 full = hn::Set(D16(), 256);
    const V16 wx = Spread(fx), wy = Spread(fy);
    const V16 rx = hn::Sub(full, wx), ry = hn::Sub(full, wy);
    const Pairs a = Split(t00), b = Split(t10), c = Split(t01), d = Split(t11);
    return Join(
        Pairs{Lerp(Lerp(a.blueRed, b.blueRed, wx, rx), Lerp(c.blueRed, d.blueRed, wx, rx), wy, ry),
              Lerp(Lerp(a.greenAlpha, b.greenAlpha, wx, rx),
                   Lerp(c.greenAlpha, d.greenAlpha, wx, rx), wy, ry)});
}

// Bilinear mix across only (fy = 0).
HWY_INLINE V32 Across(V32 t00, V32 t10, V32 fx) {
    const V16 wx = Spread(fx), rx = hn::Sub(hn::Set(D16(), 256), wx);
    const Pairs a = Split(t00), b = Split(t10);
    return Join(
        Pairs{Lerp(a.blueRed, b.blueRed, wx, rx), Lerp(a.greenAlpha, b.greenAlpha, wx, rx)});
}

// Texel index and weight along one axis from 16.16 coordinates.
struct Axis {
    VI32 first, second, weight;
};

HWY_INLINE Axis AxisOf(VI32 coordinate, bool linear, int lowest, int highest) {
    const DI32 di32;
    const VI32 shifted = linear ? hn::Sub(coordinate, hn::Set(di32, 32768)) : coordinate;
    const VI32 whole = hn::ShiftRight<16>(shifted);
    const VI32 low = hn::Set(di32, lowest), high = hn::Set(di32, highest);
    Axis axis;
    axis.first = hn::Min(hn::Max(whole, low), high);
    axis.second = hn::Min(hn::Max(hn::Add(whole, hn::Set(di32, 1)), low), high);
    axis.weight =
        linear ? hn::And(hn::ShiftRight<8>(shifted), hn::Set(di32, 0xFF)) : hn::Zero(di32);
    return axis;
}

// Masked loads and stores that never touch the lanes left out: the processor's
// own on AVX2 and later; elsewhere Highway's may read a whole vector, past the
// end of the frame, so a partial vector goes through a buffer there.
constexpr bool kSafeMasks = HWY_TARGET <= HWY_AVX2;

HWY_INLINE V32 LoadFirst(const uint32_t* from, size_t count) {
    const D32 d32;
    if constexpr (kSafeMasks) {
        return hn::MaskedLoad(hn::FirstN(d32, count), d32, from);
    } else {
        HWY_ALIGN uint32_t buffer[hn::MaxLanes(d32)] = {};
        std::copy_n(from, count, buffer);
        return hn::Load(d32, buffer);
    }
}

HWY_INLINE void StoreFirst(V32 v, uint32_t* to, size_t count) {
    const D32 d32;
    if constexpr (kSafeMasks) {
        hn::BlendedStore(v, hn::FirstN(d32, count), d32, to);
    } else {
        HWY_ALIGN uint32_t buffer[hn::MaxLanes(d32)];
        hn::Store(v, d32, buffer);
        std::copy_n(buffer, count, to);
    }
}

// Writes count (at most a vector's) pixels at row from their samples. spare:
// how many pixels of the target's row follow the count written; where a whole
// vector fits, a partial one is read, shaded and written back whole, the
// pixels past count unchanged (a row is only ever drawn by one thread).
HWY_INLINE void Put(const Shading& shading, V32 sample, uint32_t* row, size_t count, size_t spare) {
    const D32 d32;
    const size_t lanes = hn::Lanes(d32);
    if (count == lanes) {
        if (!shading.blend) {
            hn::StoreU(shading.plainColour ? sample : Shade(shading, sample, sample), d32, row);
        } else {
            hn::StoreU(Shade(shading, sample, hn::LoadU(d32, row)), d32, row);
        }
        return;
    }
    if (!kSafeMasks && count + spare >= lanes) {
        const V32 under = hn::LoadU(d32, row);
        hn::StoreU(hn::IfThenElse(hn::FirstN(d32, count), Shade(shading, sample, under), under),
                   d32, row);
        return;
    }
    StoreFirst(Shade(shading, sample, LoadFirst(row, count)), row, count);
}

Shading ShadingOf(const RasterQuad& quad) {
    const D32 d32;
    const uint16_t* m = quad.modulate;  // B, G, R, A
    Shading shading;
    shading.blueRed = hn::BitCast(D16(), hn::Set(d32, uint32_t{m[0]} | uint32_t{m[2]} << 16));
    shading.greenAlpha = hn::BitCast(D16(), hn::Set(d32, uint32_t{m[1]} | uint32_t{m[3]} << 16));
    shading.plainColour = m[0] == 256 && m[1] == 256 && m[2] == 256 && m[3] == 256;
    // Where every pixel covers the target wholly, the target does not count.
    shading.blend = quad.blend && !quad.opaque;
    return shading;
}

// Upright quads with one texel a pixel and no filtering: a row of texels as it lies.
// False when the row would read outside the source rectangle (then it is clamped).
bool CopyRow(const RasterQuad& quad, const Shading& shading, int y, int begin, int end,
             size_t spare, uint32_t* row) {
    const D32 d32;
    const TextureLevel& level = *quad.level;
    const int64_t half = quad.linear ? 32768 : 0;
    const int64_t u = quad.u0 + quad.ux * begin - half, v = quad.v0 + quad.vy * y - half;
    const int64_t x = u >> 16, ty = v >> 16;
    if (x < quad.left || x + (end - begin) > quad.right || ty < quad.top || ty >= quad.bottom) {
        return false;
    }
    const uint32_t* texels = &level.texels[size_t(ty) * level.width + size_t(x)];
    const size_t lanes = hn::Lanes(d32);
    const size_t count = size_t(end - begin);
    // Without masked loads, texels past the row's last are read too (and left
    // out) while the level has them.
    const size_t readable = size_t(level.texels.data() + level.texels.size() - texels);
    for (size_t i = 0; i < count; i += lanes) {
        const size_t n = std::min(lanes, count - i);
        const bool whole = n == lanes || (!kSafeMasks && i + lanes <= readable);
        Put(shading, whole ? hn::LoadU(d32, texels + i) : LoadFirst(texels + i, n), row + begin + i,
            n, spare);
    }
    return true;
}

// Upright quads: every pixel of a row reads the same two rows of texels.
// Hands the samples of row y's columns [begin, end) to put(sample, offset, count).
template <class Sink>
HWY_INLINE void UprightSamples(const RasterQuad& quad, int y, int begin, int end, const Sink& put) {
    const D32 d32;
    const DI32 di32;
    const TextureLevel& level = *quad.level;
    const int64_t half = quad.linear ? 32768 : 0;
    const int64_t v = quad.v0 + quad.vy * y - half;
    const int64_t whole = v >> 16;
    const int64_t lastRow = quad.bottom - 1;
    const int64_t rowA = std::clamp<int64_t>(whole, quad.top, lastRow);
    const int64_t rowB = std::clamp<int64_t>(whole + 1, quad.top, lastRow);
    const uint32_t fy = quad.linear ? uint32_t(v >> 8) & 0xFF : 0;
    const uint32_t* upper = &level.texels[size_t(rowA) * level.width];
    const uint32_t* lower = &level.texels[size_t(rowB) * level.width];

    const size_t lanes = hn::Lanes(d32);
    const uint32_t step = uint32_t(quad.ux);
    VI32 u = hn::BitCast(di32, hn::Add(hn::Set(d32, uint32_t(quad.u0 + quad.ux * begin)),
                                       hn::Mul(hn::Iota(d32, 0), hn::Set(d32, step))));
    const VI32 advance = hn::BitCast(di32, hn::Set(d32, uint32_t(step * lanes)));
    const V32 weightY = hn::Set(d32, fy);
    const size_t count = size_t(end - begin);
    for (size_t i = 0; i < count; i += lanes) {
        const Axis x = AxisOf(u, quad.linear, quad.left, quad.right - 1);
        const V32 t00 = hn::GatherIndex(d32, upper, x.first);
        const V32 t10 = hn::GatherIndex(d32, upper, x.second);
        V32 sample;
        if (fy == 0) {
            sample = Across(t00, t10, hn::BitCast(d32, x.weight));
        } else {
            const V32 t01 = hn::GatherIndex(d32, lower, x.first);
            const V32 t11 = hn::GatherIndex(d32, lower, x.second);
            sample = Bilinear(t00, t10, t01, t11, hn::BitCast(d32, x.weight), weightY);
        }
        put(sample, i, std::min(lanes, count - i));
        u = hn::Add(u, advance);
    }
}

void UprightRow(const RasterQuad& quad, const Shading& shading, int y, int begin, int end,
                size_t spare, uint32_t* row) {
    UprightSamples(quad, y, begin, end, [&](V32 sample, size_t offset, size_t count) {
        Put(shading, sample, row + begin + offset, count, spare);
    });
}

// Upright quads whose samples are kept: rows of samples as they lie, for
// rows [first, last). The loop keeps the quad's values in locals (stores to
// the target could otherwise alias them) and its shading fixed. Blended, a
// row is drawn only between its clear ends (see RasterQuad::sampleSpans).
template <bool kColour, bool kBlend>
void KeptRows(const RasterQuad& quad, const Shading& shading, const RasterTarget& target, int first,
              int last) {
    const D32 d32;
    const size_t lanes = hn::Lanes(d32);
    static_assert(kSamplesPastEnd >= hn::MaxLanes(D32()));
    const Shading fixed = shading;
    const int width = quad.fullColumnEnd - quad.fullColumnBegin;
    const int columnBegin = quad.columnBegin, columnEnd = quad.columnEnd;
    const int fullColumnBegin = quad.fullColumnBegin;
    const uint32_t* samples = quad.samples + size_t(first - quad.fullRowBegin) * size_t(width);
    const SampleSpan* span = quad.sampleSpans + (first - quad.fullRowBegin);
    const size_t stride = size_t(target.width);
    uint32_t* row = target.pixels + size_t(first) * stride;
    for (int y = first; y < last; ++y, samples += width, row += stride, ++span) {
        int begin = columnBegin, end = columnEnd;
        if constexpr (kBlend) {
            begin = std::max(begin, fullColumnBegin + span->begin);
            end = std::min(end, fullColumnBegin + span->end);
            if (begin >= end) continue;
        }
        const uint32_t* from = samples + (begin - fullColumnBegin);
        uint32_t* to = row + begin;
        size_t count = size_t(end - begin);
        if constexpr (kBlend) {
            // Clear samples leave a blended target as it is: a last partial
            // vector is drawn whole where the quad's clear samples fill it.
            const size_t whole = (count + lanes - 1) / lanes * lanes;
            if (whole <= size_t(columnEnd - begin)) count = whole;
        }
        size_t i = 0;
        for (; i + lanes <= count; i += lanes) {
            const V32 sample = hn::LoadU(d32, from + i);
            const V32 under = kBlend ? hn::LoadU(d32, to + i) : sample;
            hn::StoreU(ShadeAs<kColour, kBlend>(fixed, sample, under), d32, to + i);
        }
        if (i < count)
            Put(fixed, hn::LoadU(d32, from + i), to + i, count - i, stride - size_t(end));
    }
}

void DrawKeptRows(const RasterQuad& quad, const Shading& shading, const RasterTarget& target,
                  int first, int last) {
    AsShading(shading, [&](auto colour, auto blend) {
        KeptRows<colour, blend>(quad, shading, target, first, last);
    });
}

// Any quad: each pixel finds its own texels.
void GeneralRow(const RasterQuad& quad, const Shading& shading, int y, int begin, int end,
                size_t spare, uint32_t* row) {
    const D32 d32;
    const DI32 di32;
    const TextureLevel& level = *quad.level;
    const size_t lanes = hn::Lanes(d32);
    const V32 iota = hn::Iota(d32, 0);
    const auto start = [&](int64_t origin, int64_t across, int64_t down, int64_t step) {
        return hn::BitCast(di32, hn::Add(hn::Set(d32, uint32_t(origin + across * begin + down * y)),
                                         hn::Mul(iota, hn::Set(d32, uint32_t(step)))));
    };
    VI32 u = start(quad.u0, quad.ux, quad.uy, quad.ux);
    VI32 v = start(quad.v0, quad.vx, quad.vy, quad.vx);
    const VI32 advanceU = hn::BitCast(di32, hn::Set(d32, uint32_t(quad.ux) * uint32_t(lanes)));
    const VI32 advanceV = hn::BitCast(di32, hn::Set(d32, uint32_t(quad.vx) * uint32_t(lanes)));
    const VI32 stride = hn::Set(di32, level.width);
    const size_t count = size_t(end - begin);
    for (size_t i = 0; i < count; i += lanes) {
        const Axis x = AxisOf(u, quad.linear, quad.left, quad.right - 1);
        const Axis ty = AxisOf(v, quad.linear, quad.top, quad.bottom - 1);
        const VI32 upper = hn::Mul(ty.first, stride), lower = hn::Mul(ty.second, stride);
        const uint32_t* texels = level.texels.data();
        const V32 t00 = hn::GatherIndex(d32, texels, hn::Add(upper, x.first));
        const V32 t10 = hn::GatherIndex(d32, texels, hn::Add(upper, x.second));
        const V32 t01 = hn::GatherIndex(d32, texels, hn::Add(lower, x.first));
        const V32 t11 = hn::GatherIndex(d32, texels, hn::Add(lower, x.second));
        const V32 sample =
            Bilinear(t00, t10, t01, t11, hn::BitCast(d32, x.weight), hn::BitCast(d32, ty.weight));
        Put(shading, sample, row + begin + i, std::min(lanes, count - i), spare);
        u = hn::Add(u, advanceU);
        v = hn::Add(v, advanceV);
    }
}

#else
// Processors without 128-bit vectors: one pixel at a time, the same arithmetic.
uint32_t Lerp8(uint32_t a, uint32_t b, uint32_t weight) {
    return (a * (256 - weight) + b * weight + 128) >> 8;
}

// Colour, then source-over or a plain write, of one premultiplied sample.
void ShadePixel(const RasterQuad& quad, uint32_t sample, uint32_t& pixel) {
    uint32_t out[4];
    for (int c = 0; c < 4; ++c) out[c] = ((sample >> (8 * c) & 0xFF) * quad.modulate[c] + 128) >> 8;
    const uint32_t keep = 256 - (out[3] + (out[3] >> 7));
    uint32_t result = 0;
    for (int c = 0; c < 4; ++c) {
        const uint32_t target = pixel >> (8 * c) & 0xFF;
        result |= (quad.blend ? out[c] + ((target * keep + 128) >> 8) : out[c]) << (8 * c);
    }
    pixel = result;
}

uint32_t SamplePixel(const RasterQuad& quad, uint32_t u, uint32_t v) {
    const TextureLevel& level = *quad.level;
    const int32_t half = quad.linear ? 32768 : 0;
    const int32_t su = int32_t(u - uint32_t(half)), sv = int32_t(v - uint32_t(half));
    const int32_t x0 = su >> 16, y0 = sv >> 16;
    const uint32_t fx = quad.linear ? uint32_t(su >> 8) & 0xFF : 0;
    const uint32_t fy = quad.linear ? uint32_t(sv >> 8) & 0xFF : 0;
    const int32_t xa = std::clamp(x0, quad.left, quad.right - 1);
    const int32_t xb = std::clamp(x0 + 1, quad.left, quad.right - 1);
    const int32_t ya = std::clamp(y0, quad.top, quad.bottom - 1);
    const int32_t yb = std::clamp(y0 + 1, quad.top, quad.bottom - 1);
    const uint32_t* upper = &level.texels[size_t(ya) * level.width];
    const uint32_t* lower = &level.texels[size_t(yb) * level.width];
    uint32_t sample = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const uint32_t top = Lerp8(upper[xa] >> shift & 0xFF, upper[xb] >> shift & 0xFF, fx);
        const uint32_t bottom = Lerp8(lower[xa] >> shift & 0xFF, lower[xb] >> shift & 0xFF, fx);
        sample |= Lerp8(top, bottom, fy) << shift;
    }
    return sample;
}

// Hands the samples of row y's columns [begin, end) to put(sample, column).
template <class Sink>
void RowSamples(const RasterQuad& quad, int y, int begin, int end, const Sink& put) {
    uint32_t u = uint32_t(quad.u0 + quad.ux * begin + quad.uy * y);
    uint32_t v = uint32_t(quad.v0 + quad.vx * begin + quad.vy * y);
    for (int x = begin; x < end; ++x, u += uint32_t(quad.ux), v += uint32_t(quad.vx)) {
        put(SamplePixel(quad, u, v), x);
    }
}

void AnyRow(const RasterQuad& quad, int y, int begin, int end, uint32_t* row) {
    if (quad.samples) {
        const size_t width = size_t(quad.fullColumnEnd - quad.fullColumnBegin);
        const uint32_t* samples = quad.samples + size_t(y - quad.fullRowBegin) * width;
        for (int x = begin; x < end; ++x)
            ShadePixel(quad, samples[x - quad.fullColumnBegin], row[x]);
        return;
    }
    RowSamples(quad, y, begin, end,
               [&](uint32_t sample, int x) { ShadePixel(quad, sample, row[x]); });
}

#endif  // HWY_TARGET

void DrawBand(const RasterTarget& target, const RasterQuad* quads, const uint32_t* listed,
              size_t count, int rowBegin, int rowEnd) {
    for (size_t q = 0; q < count; ++q) {
        const RasterQuad& quad = quads[listed ? listed[q] : q];
        const int first = std::max(rowBegin, quad.rowBegin), last = std::min(rowEnd, quad.rowEnd);
        if (first >= last) continue;
#if HWY_TARGET != HWY_SCALAR
        const Shading shading = ShadingOf(quad);
        if (quad.samples) {
            DrawKeptRows(quad, shading, target, first, last);
            continue;
        }
#endif
        for (int y = first; y < last; ++y) {
            int begin = quad.columnBegin, end = quad.columnEnd;  // upright: every row alike
            if (quad.kind == QuadKind::General) RowSpan(quad, y, begin, end);
#if HWY_TARGET == HWY_SCALAR
            if (quad.samples && quad.blend && !quad.opaque) {
                // Clear samples at the row's ends leave the target as it is
                // (vector sets: KeptRows).
                const SampleSpan span = quad.sampleSpans[y - quad.fullRowBegin];
                begin = std::max(begin, quad.fullColumnBegin + span.begin);
                end = std::min(end, quad.fullColumnBegin + span.end);
            }
#endif
            if (begin >= end) continue;
            uint32_t* row = target.pixels + size_t(y) * size_t(target.width);
#if HWY_TARGET != HWY_SCALAR
            const size_t spare = size_t(target.width - end);
            switch (quad.kind) {
                case QuadKind::Copy:
                    if (CopyRow(quad, shading, y, begin, end, spare, row)) break;
                    [[fallthrough]];
                case QuadKind::Upright:
                    UprightRow(quad, shading, y, begin, end, spare, row);
                    break;
                case QuadKind::General:
                    GeneralRow(quad, shading, y, begin, end, spare, row);
                    break;
            }
#else
            AnyRow(quad, y, begin, end, row);
#endif
        }
    }
}

int64_t DrawingTarget() {
    return HWY_TARGET;
}

// The samples of an upright quad's whole extent, row after row.
void SampleUpright(const RasterQuad& quad, uint32_t* out) {
    const int width = quad.fullColumnEnd - quad.fullColumnBegin;
    for (int y = quad.fullRowBegin; y < quad.fullRowEnd; ++y, out += width) {
#if HWY_TARGET != HWY_SCALAR
        UprightSamples(quad, y, quad.fullColumnBegin, quad.fullColumnEnd,
                       [out](V32 sample, size_t offset, size_t count) {
                           StoreFirst(sample, out + offset, count);
                       });
#else
        RowSamples(quad, y, quad.fullColumnBegin, quad.fullColumnEnd,
                   [&](uint32_t sample, int x) { out[x - quad.fullColumnBegin] = sample; });
#endif
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace platform
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace platform {

HWY_EXPORT(DrawBand);
HWY_EXPORT(DrawingTarget);
HWY_EXPORT(SampleUpright);

void SampleUprightQuad(const RasterQuad& quad, uint32_t* out) {
    HWY_DYNAMIC_DISPATCH(SampleUpright)(quad, out);
}

int64_t BandDrawingTarget() {
    return HWY_DYNAMIC_DISPATCH(DrawingTarget)();
}

void DrawQuadsInBand(const RasterTarget& target, const RasterQuad* quads, size_t count,
                     int rowBegin, int rowEnd) {
    HWY_DYNAMIC_DISPATCH(DrawBand)(target, quads, nullptr, count, rowBegin, rowEnd);
}

void DrawListedQuadsInBand(const RasterTarget& target, const RasterQuad* quads,
                           const uint32_t* listed, size_t count, int rowBegin, int rowEnd) {
    HWY_DYNAMIC_DISPATCH(DrawBand)(target, quads, listed, count, rowBegin, rowEnd);
}

}  // namespace platform
#endif  // HWY_ONCE
