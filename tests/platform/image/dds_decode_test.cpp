// DDS files assembled from known pixels and blocks; the expected colours are
// worked out by hand from the formats' definitions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "image/image_decode.h"

namespace platform {
namespace {

using Bytes = std::vector<uint8_t>;
using Rgba = std::array<uint8_t, 4>;

constexpr uint32_t kAlphaPixels = 0x1, kFourCcFlag = 0x4, kRgbFlag = 0x40;

// Stores v little-endian, so 0x1007 at offset 8 becomes the bytes 07 10 00 00; nothing checks
// bounds, so at + 4 must not pass the vector's size.
void Put32(Bytes& b, size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) b[at + i] = uint8_t(v >> (8 * i));
}

// For the block formats only flags and fourCc are set; bitCount and masks stay zero.
struct PixelFormat {
    uint32_t flags = 0;
    std::string fourCc;
    uint32_t bitCount = 0;
    std::array<uint32_t, 4> masks{};  // red, green, blue, alpha
};

// Builds a 128-byte header (4-byte magic, then the 124-byte header from offset 4) and appends data
// unchanged, so each test decides exactly how many pixel bytes follow; height sits at 12, width at
// 16, and the pixel format at 76 to 107.
Bytes Dds(uint32_t width, uint32_t height, const PixelFormat& format, const Bytes& data) {
    Bytes file(128, 0);
    file[0] = 'D', file[1] = 'D', file[2] = 'S', file[3] = ' ';
    Put32(file, 4, 124);
    Put32(file, 8, 0x1007);  // caps, height, width, pixel format
    Put32(file, 12, height);
    Put32(file, 16, width);
    Put32(file, 76, 32);
    Put32(file, 80, format.flags);
    // Only the code's own bytes are copied, so an empty fourCc leaves offsets 84 to 87 zero.
    for (size_t i = 0; i < format.fourCc.size(); ++i) file[84 + i] = uint8_t(format.fourCc[i]);
    Put32(file, 88, format.bitCount);
    for (int i = 0; i < 4; ++i) Put32(file, 92 + 4 * i, format.masks[i]);
    Put32(file, 108, 0x1000);
    file.insert(file.end(), data.begin(), data.end());
    return file;
}

// Assumes tightly packed RGBA rows of width * 4 bytes: pixel (2, 3) of a 4-wide image starts at (3
// * 4 + 2) * 4 = 56.
Rgba PixelAt(const DecodedImage& image, int x, int y) {
    const size_t at = (size_t(y) * image.width + x) * 4;
    return {image.rgba[at], image.rgba[at + 1], image.rgba[at + 2], image.rgba[at + 3]};
}

// Row-major, top row first, the order every expected list below uses.
std::vector<Rgba> Pixels(const DecodedImage& image) {
    std::vector<Rgba> out;
    for (int y = 0; y < image.height; ++y)
        for (int x = 0; x < image.width; ++x) out.push_back(PixelAt(image, x, y));
    return out;
}

// Masks apply to the pixel read as a little-endian word: bytes 1, 2, 3, 4 read as 0x04030201, so
// kArgb32 gives red 3, green 2, blue 1 and alpha 4, the first case below.
const PixelFormat kArgb32{kRgbFlag | kAlphaPixels, "", 32, {0xFF0000, 0xFF00, 0xFF, 0xFF000000}};
const PixelFormat kAbgr32{kRgbFlag | kAlphaPixels, "", 32, {0xFF, 0xFF00, 0xFF0000, 0xFF000000}};
const PixelFormat kXrgb32{kRgbFlag, "", 32, {0xFF0000, 0xFF00, 0xFF, 0}};
const PixelFormat kRgb24{kRgbFlag, "", 24, {0xFF0000, 0xFF00, 0xFF, 0}};
// 0xF81F under these masks is red 31 of 31, green 0 and blue 31 of 31, each stretched to 255.
const PixelFormat kRgb565{kRgbFlag, "", 16, {0xF800, 0x07E0, 0x001F, 0}};
const PixelFormat kArgb1555{kRgbFlag | kAlphaPixels, "", 16, {0x7C00, 0x03E0, 0x001F, 0x8000}};

struct UncompressedCase {
    const char* name;
    PixelFormat format;
    // Must be exactly two pixels at the format's bit count, since the test's one-byte cut relies
    // on the data ending where the pixels do.
    Bytes data;  // two pixels, as stored
    std::vector<Rgba> expected;
};

class UncompressedDds : public testing::TestWithParam<UncompressedCase> {};

// Each case goes through both DecodeDds and DecodeImage, so DecodeImage must recognise DDS by
// content and give the same pixels; then dropping the last byte must make DecodeDds refuse the
// file.
TEST_P(UncompressedDds, DecodesThroughTheChannelMasks) {
    const auto& c = GetParam();
    const Bytes file = Dds(2, 1, c.format, c.data);
    for (const auto& image : {DecodeDds(file), DecodeImage(file)}) {
        ASSERT_TRUE(image);
        EXPECT_EQ(image->width, 2);
        EXPECT_EQ(image->height, 1);
        EXPECT_EQ(Pixels(*image), c.expected);
    }
    EXPECT_FALSE(DecodeDds(std::span(file).first(file.size() - 1)));
}

// The lambda makes each case's name the test's suffix, so names may hold only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Formats, UncompressedDds,
    testing::Values(
        UncompressedCase{
            "argb32", kArgb32, {1, 2, 3, 4, 10, 20, 30, 40}, {{3, 2, 1, 4}, {30, 20, 10, 40}}},
        UncompressedCase{
            "abgr32", kAbgr32, {1, 2, 3, 4, 10, 20, 30, 40}, {{1, 2, 3, 4}, {10, 20, 30, 40}}},
        UncompressedCase{"xrgb32_ignores_the_fourth_byte",
                         kXrgb32,
                         {1, 2, 3, 4, 10, 20, 30, 0},
                         {{3, 2, 1, 255}, {30, 20, 10, 255}}},
        UncompressedCase{
            "rgb24", kRgb24, {1, 2, 3, 10, 20, 30}, {{3, 2, 1, 255}, {30, 20, 10, 255}}},
        // 0xF81F: red and blue at full scale; 0x07E0: green at full scale.
        UncompressedCase{
            "rgb565", kRgb565, {0x1F, 0xF8, 0xE0, 0x07}, {{255, 0, 255, 255}, {0, 255, 0, 255}}},
        // 0x8000: opaque black; 0x7C00: transparent red.
        UncompressedCase{
            "argb1555", kArgb1555, {0x00, 0x80, 0x00, 0x7C}, {{0, 0, 0, 255}, {255, 0, 0, 0}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A colour block: two 5:6:5 end points, then one byte of 2-bit indices a row,
// the leftmost pixel in the low bits.
Bytes ColorBlock(uint16_t c0, uint16_t c1, std::array<uint8_t, 4> rows) {
    return {uint8_t(c0), uint8_t(c0 >> 8), uint8_t(c1), uint8_t(c1 >> 8),
            rows[0],     rows[1],          rows[2],     rows[3]};
}

// Read in pairs from the low bits: bits 1:0 give pixel 0 index 0, up to bits 7:6 giving pixel 3
// index 3.
constexpr uint8_t kIndices0123 = 0b11'10'01'00;  // pixels use indices 0, 1, 2, 3

Bytes Concat(Bytes a, const Bytes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Block data is 8 bytes a 4x4 block for DXT1 and 16 for DXT3 and DXT5 (an 8-byte alpha block, then
// a colour block), as the tests build it.
const PixelFormat kDxt1{kFourCcFlag, "DXT1"};
const PixelFormat kDxt3{kFourCcFlag, "DXT3"};
const PixelFormat kDxt5{kFourCcFlag, "DXT5"};

std::vector<Rgba> FirstRow(const DecodedImage& image) {
    auto pixels = Pixels(image);
    pixels.resize(image.width);
    return pixels;
}

// 0xFFFF above 0x0000 picks four colours: index 2 is (2 * 255 + 0) / 3 = 170 and index 3 is 255 /
// 3 = 85; row 3's 0xFF puts index 3 in every pixel of that row, row 1's 0 puts white.
TEST(Dxt1, FourColourModeInterpolatesThirds) {
    // White above black: index 2 is two thirds white, index 3 one third.
    const auto image =
        DecodeImage(Dds(4, 4, kDxt1, ColorBlock(0xFFFF, 0x0000, {kIndices0123, 0, 0, 0xFF})));
    ASSERT_TRUE(image);
    EXPECT_EQ(FirstRow(*image),
              (std::vector<Rgba>{
                  {255, 255, 255, 255}, {0, 0, 0, 255}, {170, 170, 170, 255}, {85, 85, 85, 255}}));
    EXPECT_EQ(PixelAt(*image, 0, 1), (Rgba{255, 255, 255, 255}));
    EXPECT_EQ(PixelAt(*image, 2, 3), (Rgba{85, 85, 85, 255}));
}

// The end points are compared as 16-bit numbers, so 0x0000 not above 0x8000 selects three-colour
// mode.
TEST(Dxt1, ThreeColourModeHasTheMeanAndTransparentBlack) {
    // 0x8000 (red 16 of 31, i.e. 132) is above black: mean 66, index 3 transparent.
    const auto image =
        DecodeImage(Dds(4, 4, kDxt1, ColorBlock(0x0000, 0x8000, {kIndices0123, 0, 0, 0})));
    ASSERT_TRUE(image);
    EXPECT_EQ(FirstRow(*image),
              (std::vector<Rgba>{{0, 0, 0, 255}, {132, 0, 0, 255}, {66, 0, 0, 255}, {0, 0, 0, 0}}));
}

// Five columns need two blocks across and three rows one block down, 16 bytes in all; pixels x < 4
// come from the first block, x = 4 from the second, and the block parts past the image are
// dropped. Empty index rows give every pixel index 0.
TEST(Dxt1, EdgeBlocksAreCroppedToTheImage) {
    // 5x3: two blocks across, one down. Red everywhere in the first, green in the second.
    const Bytes blocks = Concat(ColorBlock(0xF800, 0xF800, {}), ColorBlock(0x07E0, 0x07E0, {}));
    const auto image = DecodeImage(Dds(5, 3, kDxt1, blocks));
    ASSERT_TRUE(image);
    ASSERT_EQ(image->width, 5);
    ASSERT_EQ(image->height, 3);
    for (int y = 0; y < 3; ++y) {
        for (int x = 0; x < 5; ++x) {
            EXPECT_EQ(PixelAt(*image, x, y), (x < 4 ? Rgba{255, 0, 0, 255} : Rgba{0, 255, 0, 255}));
        }
    }
}

TEST(Dxt3, ExplicitAlphaAndAlwaysFourColours) {
    // Alpha nibbles 0..15 in pixel order; black not above white would be
    // three-colour in DXT1, but here index 3 is one third black, opaque apart
    // from its own alpha.
    Bytes alpha;
    // Byte i holds pixel 2i in its low nibble and pixel 2i + 1 in its high nibble; a nibble n
    // becomes 17n, so 15 gives 255.
    for (int i = 0; i < 8; ++i) alpha.push_back(uint8_t((2 * i) | (2 * i + 1) << 4));
    const auto image = DecodeImage(
        Dds(4, 4, kDxt3, Concat(alpha, ColorBlock(0x0000, 0xFFFF, {kIndices0123, 0, 0, 0}))));
    ASSERT_TRUE(image);
    EXPECT_EQ(FirstRow(*image),
              (std::vector<Rgba>{
                  {0, 0, 0, 0}, {255, 255, 255, 17}, {85, 85, 85, 34}, {170, 170, 170, 51}}));
    for (int i = 0; i < 16; ++i) EXPECT_EQ(PixelAt(*image, i % 4, i / 4)[3], 17 * i);
}

// A DXT5 alpha block: two end points, then 3-bit indices, pixel 0 in the low bits.
Bytes AlphaBlock(uint8_t a0, uint8_t a1, const std::array<int, 16>& indices) {
    // Sixteen 3-bit indices fill 48 bits, stored as six little-endian bytes after the end points;
    // each index must be 0 to 7 or it spills into the next pixel's bits.
    uint64_t bits = 0;
    for (int i = 0; i < 16; ++i) bits |= uint64_t(indices[i]) << (3 * i);
    Bytes block{a0, a1};
    for (int i = 0; i < 6; ++i) block.push_back(uint8_t(bits >> (8 * i)));
    return block;
}

struct Dxt5Case {
    const char* name;
    uint8_t a0, a1;
    // Decoded alpha for each of the eight indices; the test looks up each pixel's index here.
    std::array<int, 8> alphaOfIndex;
};

class Dxt5Alpha : public testing::TestWithParam<Dxt5Case> {};

TEST_P(Dxt5Alpha, InterpolatesBetweenTheEndPoints) {
    const auto& c = GetParam();
    // Each index 0 to 7 appears twice, once in each half of the 48-bit field, so bits read in the
    // wrong order show up as a wrong alpha.
    const std::array<int, 16> indices{0, 1, 2, 3, 4, 5, 6, 7, 7, 6, 5, 4, 3, 2, 1, 0};
    const Bytes block = Concat(AlphaBlock(c.a0, c.a1, indices), ColorBlock(0xF800, 0xF800, {}));
    const auto image = DecodeImage(Dds(4, 4, kDxt5, block));
    ASSERT_TRUE(image);
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(PixelAt(*image, i % 4, i / 4),
                  (Rgba{255, 0, 0, uint8_t(c.alphaOfIndex[indices[i]])}))
            << "pixel " << i;
    }
}

// With a0 above a1, indices 2 to 7 step down by (210 - 0) / 7 = 30 from 210, giving 180 to 30;
// with a0 not above a1, indices 2 to 5 split 0 to 200 in fifths, 40 to 160, and 6 and 7 are fixed
// at 0 and 255.
INSTANTIATE_TEST_SUITE_P(
    Modes, Dxt5Alpha,
    testing::Values(Dxt5Case{"eight_values", 210, 0, {210, 0, 180, 150, 120, 90, 60, 30}},
                    Dxt5Case{
                        "six_values_then_0_and_255", 0, 200, {0, 200, 40, 80, 120, 160, 0, 255}}),
    [](const auto& info) { return std::string(info.param.name); });

struct BrokenCase {
    const char* name;
    Bytes file;
};

// Overwrites one 32-bit little-endian field of a copy, so each broken case differs from its source
// file in that field alone.
Bytes WithField(Bytes file, size_t at, uint32_t value) {
    Put32(file, at, value);
    return file;
}

// One 4x4 block makes 128 + 8 = 136 bytes; the single ARGB pixel makes 128 + 4 = 132.
const Bytes kGoodDxt1 = Dds(4, 4, kDxt1, ColorBlock(0xFFFF, 0, {}));
const Bytes kGoodArgb = Dds(1, 1, kArgb32, {1, 2, 3, 4});

class BrokenDds : public testing::TestWithParam<BrokenCase> {};

// Each file must be refused both by the DDS decoder and by the entry point that detects the format
// by content.
TEST_P(BrokenDds, GivesNothing) {
    EXPECT_FALSE(DecodeDds(GetParam().file));
    EXPECT_FALSE(DecodeImage(GetParam().file));
}

// Four by eight needs two blocks but holds one; 0xFFFFFFFF by 0xFFFFFFFF has a product that does
// not fit in 32 bits; flags 0x20000 carry neither 0x40 nor 0x4; 0xF0F0 is not one run of bits; the
// last case gives a 24-bit pixel an alpha mask in its fourth byte.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenDds,
    testing::Values(BrokenCase{"header_cut", Bytes(kGoodDxt1.begin(), kGoodDxt1.begin() + 100)},
                    BrokenCase{"block_cut", Bytes(kGoodDxt1.begin(), kGoodDxt1.end() - 1)},
                    BrokenCase{"wrong_magic", WithField(kGoodDxt1, 0, 0x20534444 + 1)},
                    BrokenCase{"wrong_header_size", WithField(kGoodDxt1, 4, 120)},
                    BrokenCase{"wrong_format_size", WithField(kGoodDxt1, 76, 24)},
                    BrokenCase{"zero_width", WithField(kGoodDxt1, 16, 0)},
                    BrokenCase{"height_past_the_data", WithField(kGoodDxt1, 12, 8)},
                    BrokenCase{"side_past_the_limit", WithField(kGoodDxt1, 16, 16385)},
                    BrokenCase{"huge_sides",
                               WithField(WithField(kGoodDxt1, 16, 0xFFFFFFFF), 12, 0xFFFFFFFF)},
                    BrokenCase{"unknown_four_cc", WithField(kGoodDxt1, 84, 0x30315844)},  // "DX10"
                    BrokenCase{"neither_rgb_nor_four_cc", WithField(kGoodArgb, 80, 0x20000)},
                    BrokenCase{"eight_bit_rgb", WithField(kGoodArgb, 88, 8)},
                    BrokenCase{"zero_red_mask", WithField(kGoodArgb, 92, 0)},
                    BrokenCase{"split_green_mask", WithField(kGoodArgb, 96, 0x0000F0F0)},
                    BrokenCase{"mask_past_the_pixel",
                               WithField(WithField(kGoodArgb, 88, 24), 104, 0xFF000000)}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace platform
