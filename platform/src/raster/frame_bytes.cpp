// A page shows every frame this way, so it is done a vector at a time.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "raster/frame_bytes.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "raster/frame_bytes.h"

HWY_BEFORE_NAMESPACE();
namespace platform {
namespace HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

void ToOpaqueRgba(const uint32_t* frame, size_t count, uint8_t* rgba) {
    size_t i = 0;
#if HWY_TARGET != HWY_SCALAR
    // 0xAARRGGBB to 0xFFBBGGRR: R, G, B, 255 in memory (vector targets are little-endian).
    const hn::ScalableTag<uint32_t> d32;
    const hn::Repartition<uint8_t, decltype(d32)> d8;
    const size_t lanes = hn::Lanes(d32);
    const auto opaque = hn::Set(d32, 0xFF000000u), green = hn::Set(d32, 0x0000FF00u),
               low = hn::Set(d32, 0xFFu);
    for (; i + lanes <= count; i += lanes) {
        const auto p = hn::LoadU(d32, frame + i);
        const auto out =
            hn::Or(hn::Or(opaque, hn::And(p, green)),
                   hn::Or(hn::And(hn::ShiftRight<16>(p), low), hn::ShiftLeft<16>(hn::And(p, low))));
        hn::StoreU(hn::BitCast(d8, out), d8, rgba + 4 * i);
    }
#endif
    for (; i < count; ++i) {
        const uint32_t pixel = frame[i];
        rgba[4 * i] = uint8_t(pixel >> 16);
        rgba[4 * i + 1] = uint8_t(pixel >> 8);
        rgba[4 * i + 2] = uint8_t(pixel);
        rgba[4 * i + 3] = 255;
    }
}

}  // namespace HWY_NAMESPACE
}  // namespace platform
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace platform {

HWY_EXPORT(ToOpaqueRgba);

void FrameToOpaqueRgba(const uint32_t* frame, size_t count, uint8_t* rgba) {
    HWY_DYNAMIC_DISPATCH(ToOpaqueRgba)(frame, count, rgba);
}

}  // namespace platform
#endif  // HWY_ONCE
