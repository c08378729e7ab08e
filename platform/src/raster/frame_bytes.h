// The frame's pixels as the bytes pictures are stored and shown in.
#pragma once

#include <cstddef>
#include <cstdint>

namespace platform {

// count 0xAARRGGBB words of frame as R, G, B, A bytes into rgba (4 * count),
// every alpha 255: a back buffer has no alpha of its own.
void FrameToOpaqueRgba(const uint32_t* frame, size_t count, uint8_t* rgba);

}  // namespace platform
