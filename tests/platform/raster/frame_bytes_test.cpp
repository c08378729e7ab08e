// The frame's words become R, G, B, 255 bytes on every instruction set, for
// lengths that end inside a vector as well as on its edge.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cstdint>
#include <string>
#include <vector>

#include "raster/frame_bytes.h"

namespace {

TEST(FrameBytes, EveryInstructionSetAndLengthGivesRgbWithOpaqueAlpha) {
    std::vector<uint32_t> frame(67);
    for (size_t i = 0; i < frame.size(); ++i) frame[i] = uint32_t(i * 0x9E3779B9u);
    for (int64_t target : hwy::SupportedAndGeneratedTargets()) {
        hwy::SetSupportedTargetsForTest(target);
        for (size_t count : {size_t{0}, size_t{1}, size_t{3}, size_t{4}, size_t{15}, size_t{16},
                             size_t{17}, size_t{33}, size_t{67}}) {
            SCOPED_TRACE(std::string(hwy::TargetName(target)) + ", " + std::to_string(count));
            std::vector<uint8_t> rgba(4 * count + 4, 7);  // one pixel more, to stay untouched
            platform::FrameToOpaqueRgba(frame.data(), count, rgba.data());
            for (size_t i = 0; i < count; ++i) {
                const uint32_t p = frame[i];
                ASSERT_EQ(rgba[4 * i], uint8_t(p >> 16)) << i;
                ASSERT_EQ(rgba[4 * i + 1], uint8_t(p >> 8)) << i;
                ASSERT_EQ(rgba[4 * i + 2], uint8_t(p)) << i;
                ASSERT_EQ(rgba[4 * i + 3], 255) << i;
            }
            for (size_t i = 4 * count; i < rgba.size(); ++i) ASSERT_EQ(rgba[i], 7) << i;
        }
    }
    hwy::SetSupportedTargetsForTest(0);
}

}  // namespace
