// Every drawing path (each instruction set the processor has, one band or
// many, one thread or several) gives exactly the scalar reference's pixels,
// over a table of draws: upright, mirrored, scaled, turned, tinted,
// half-transparent, source rectangles of a small sheet, glyphs, clipped at
// every edge, and quads that share edges.
#include <gtest/gtest.h>
#include <hwy/targets.h>

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "raster/band_workers.h"
#include "raster/sample_cache.h"
#include "reference_raster.h"

namespace raster_test {
namespace {

using platform::QuadDraw;
using platform::RasterQuad;
using platform::RasterTarget;
using platform::TextureLevels;

// A sheet of 8 x 3 cells of 6 x 5 texels: every texel its own colour, alpha
// running from 0 to 255 across each cell, so filtering, colour and blending
// all show.
TextureLevels Sheet() {
    constexpr int kWidth = 48, kHeight = 15;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            rgba.push_back(uint8_t(x * 37 + y * 11));
            rgba.push_back(uint8_t(x * 5 + y * 53));
            rgba.push_back(uint8_t(200 - x * 3 + y * 7));
            rgba.push_back(uint8_t(x % 6 == 0 ? 0 : x % 6 == 5 ? 255 : 40 * (x % 6) + y));
        }
    }
    return platform::MakeTextureLevels(kWidth, kHeight, rgba.data());
}

// Glyph-like cells on a 16-texel grid: opaque white strokes on clear texels.
TextureLevels Glyphs() {
    constexpr int kSide = 64;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const bool stroke = (x % 16 == 3 || x % 16 == 4 || y % 16 == 8) && y % 16 < 13;
            rgba.insert(rgba.end(), {255, 255, 255, uint8_t(stroke ? 255 : 0)});
        }
    }
    return platform::MakeTextureLevels(kSide, kSide, rgba.data());
}

// scale, then a turn of degrees about (cx, cy), then a move to (x, y): the
// transform the scene gives a sprite.
QuadDraw Placed(const TextureLevels& texture, int left, int top, int right, int bottom,
                double scale, double degrees, double cx, double cy, double x, double y,
                uint32_t colour = 0xFFFFFFFF) {
    const double turn = degrees * std::numbers::pi / 180;
    const double cosine = std::cos(turn), sine = std::sin(turn);
    QuadDraw draw;
    draw.texture = &texture;
    draw.left = left, draw.top = top, draw.right = right, draw.bottom = bottom;
    draw.a = float(scale * cosine), draw.b = float(scale * sine);
    draw.c = float(-scale * sine), draw.d = float(scale * cosine);
    draw.tx = float(cx - cx * cosine + cy * sine + x);
    draw.ty = float(cy - cx * sine - cy * cosine + y);
    draw.colour = colour;
    return draw;
}

struct Case {
    std::string name;
    std::vector<QuadDraw> draws;
};

std::vector<Case> Cases(const TextureLevels& sheet, const TextureLevels& glyphs) {
    std::vector<Case> cases;
    auto add = [&](std::string name, std::vector<QuadDraw> draws) {
        cases.push_back(Case{std::move(name), std::move(draws)});
    };
    const QuadDraw whole = Placed(sheet, 0, 0, 48, 15, 1, 0, 0, 0, 5, 7);
    add("upright_whole_pixels", {whole});
    add("upright_fraction", {Placed(sheet, 0, 0, 48, 15, 1, 0, 0, 0, 5.25, 7.5)});
    for (double scale : {0.25, 0.5, 0.7, 0.8, 1.19, 1.5, 2.0, 3.0, 4.0}) {
        add("scaled_" + std::to_string(scale), {Placed(sheet, 0, 0, 48, 15, scale, 0, 0, 0, 3, 4)});
    }
    for (double degrees = 0; degrees < 360; degrees += 7.5) {
        add("turned_" + std::to_string(degrees),
            {Placed(sheet, 6, 5, 30, 15, 1.3, degrees, 12, 5, 20, 15)});
    }
    QuadDraw mirrored = whole;
    mirrored.a = -1, mirrored.tx = 55;
    add("mirrored_across", {mirrored});
    QuadDraw flipped = whole;
    flipped.d = -1, flipped.ty = 30;
    add("mirrored_down", {flipped});
    QuadDraw both = whole;
    both.a = -1.5f, both.d = -0.75f, both.tx = 60, both.ty = 30;
    add("mirrored_scaled", {both});
    for (uint32_t colour : {0xFF808080u, 0x80FFFFFFu, 0x40FF2010u, 0x00FFFFFFu, 0xC0123456u}) {
        add("tinted_" + std::to_string(colour),
            {Placed(sheet, 0, 0, 48, 15, 1.1, 20, 24, 7, 4, 10, colour)});
    }
    // Every position and several widths of a source rectangle, drawn scaled,
    // so a neighbouring cell bleeding in would show.
    for (int left = 0; left < 48; left += 1) {
        for (int width : {1, 2, 5, 6, 13}) {
            if (left + width > 48) continue;
            add("source_" + std::to_string(left) + "_" + std::to_string(width),
                {Placed(sheet, left, 5, left + width, 10, 2.5, 0, 0, 0, 7.5, 3),
                 Placed(sheet, left, 0, left + width, 5, 0.6, 33, 3, 2, 30, 25)});
        }
    }
    for (double scale : {0.5, 0.8, 1.0, 3.0}) {
        std::vector<QuadDraw> line;
        for (int glyph = 0; glyph < 4; ++glyph) {
            const int left = glyph * 16;
            line.push_back(Placed(glyphs, left, 16, left + 16, 32, scale, 0, 0, 0,
                                  2 + glyph * 16 * scale, 6, 0xFFFF8040));
        }
        add("glyphs_" + std::to_string(scale), line);
    }
    // Past each edge of the 61 x 47 target.
    const double places[][2] = {{-20, 10}, {40, 10}, {10, -9}, {10, 40}, {-30, -10}, {50, 40}};
    for (const auto& place : places) {
        add("clipped_" + std::to_string(int(place[0])) + "_" + std::to_string(int(place[1])),
            {Placed(sheet, 0, 0, 48, 15, 1.0, 0, 0, 0, place[0], place[1]),
             Placed(sheet, 0, 0, 48, 15, 1.7, 0, 0, 0, place[0] + 0.5, place[1]),
             Placed(sheet, 0, 0, 48, 15, 1.2, 50, 24, 7, place[0], place[1])});
    }
    // Tiles that share edges, turned together: each drawn at the next local
    // position under one transform.
    for (double degrees : {0.0, 12.0, 45.0, 100.0}) {
        std::vector<QuadDraw> tiles;
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 4; ++column) {
                QuadDraw tile = Placed(sheet, 0, 0, 6, 5, 1.4, degrees, 12, 8, 25, 15, 0x80FFFFFF);
                tile.x = float(column * 6), tile.y = float(row * 5);
                tiles.push_back(tile);
            }
        }
        add("shared_edges_" + std::to_string(degrees), tiles);
    }
    // The same table without filtering, and without blending.
    const size_t plain = cases.size();
    for (size_t i = 0; i < plain; i += 5) {
        Case nearest = cases[i], written = cases[i];
        nearest.name += "_nearest";
        written.name += "_unblended";
        for (QuadDraw& draw : nearest.draws) draw.linear = false;
        for (QuadDraw& draw : written.draws) draw.blend = false;
        cases.push_back(nearest);
        cases.push_back(written);
    }
    return cases;
}

struct Frame {
    int width, height;
    std::vector<uint32_t> pixels;

    Frame(int w, int h) : width(w), height(h), pixels(size_t(w) * h) {
        for (size_t i = 0; i < pixels.size(); ++i)
            pixels[i] = 0xFF000000u | uint32_t(i * 2654435761u >> 8);
    }
    RasterTarget Target() { return RasterTarget{pixels.data(), width, height}; }
};

std::vector<RasterQuad> QuadsOf(const Case& c, int width, int height) {
    std::vector<RasterQuad> quads;
    for (const QuadDraw& draw : c.draws) {
        RasterQuad quad;
        if (platform::SetUpQuad(draw, width, height, quad)) quads.push_back(quad);
    }
    return quads;
}

std::string Difference(const Frame& got, const Frame& expected) {
    for (size_t i = 0; i < got.pixels.size(); ++i) {
        if (got.pixels[i] != expected.pixels[i]) {
            char text[96];
            std::snprintf(text, sizeof text, "pixel (%zu, %zu) is %08x, expected %08x",
                          i % got.width, i / got.width, got.pixels[i], expected.pixels[i]);
            return text;
        }
    }
    return "";
}

class Exactness : public testing::Test {
protected:
    void TearDown() override { hwy::SetSupportedTargetsForTest(0); }
    TextureLevels sheet = Sheet(), glyphs = Glyphs();
};

TEST_F(Exactness, EveryInstructionSetAndBandingGivesTheReferencePixels) {
    constexpr int kWidth = 61, kHeight = 47;
    const std::vector<int64_t> targets = hwy::SupportedAndGeneratedTargets();
    ASSERT_GE(targets.size(), 2u);  // at least one vector set and the one-lane fallback
    int drawnCases = 0;
    for (const Case& c : Cases(sheet, glyphs)) {
        const std::vector<RasterQuad> quads = QuadsOf(c, kWidth, kHeight);
        Frame expected(kWidth, kHeight);
        for (const RasterQuad& quad : quads) ReferenceDraw(expected.Target(), quad);
        if (!quads.empty()) ++drawnCases;
        for (int64_t target : targets) {
            hwy::SetSupportedTargetsForTest(target);
            ASSERT_EQ(platform::BandDrawingTarget(), target);
            Frame whole(kWidth, kHeight), banded(kWidth, kHeight);
            platform::DrawQuadsInBand(whole.Target(), quads.data(), quads.size(), 0, kHeight);
            for (int first = 0; first < kHeight; first += 7) {
                platform::DrawQuadsInBand(banded.Target(), quads.data(), quads.size(), first,
                                          std::min(kHeight, first + 7));
            }
            const std::string label = c.name + " on " + hwy::TargetName(target);
            EXPECT_EQ(Difference(whole, expected), "") << label;
            EXPECT_EQ(Difference(banded, expected), "") << label << ", in bands";
        }
    }
    EXPECT_GT(drawnCases, 300);  // the table reaches the target
}

TEST_F(Exactness, WorkerThreadsGiveOneThreadsPixels) {
    constexpr int kWidth = 320, kHeight = 200;
    std::vector<RasterQuad> quads;
    for (int i = 0; i < 400; ++i) {
        const QuadDraw draw = Placed(sheet, (i % 8) * 6, 0, (i % 8) * 6 + 6, 15,
                                     0.5 + (i % 9) * 0.4, (i % 5) * 17.0, 3, 7, (i * 37) % 330 - 10,
                                     (i * 53) % 210 - 10, 0x80000000u | (i * 2654435761u >> 8));
        RasterQuad quad;
        if (platform::SetUpQuad(draw, kWidth, kHeight, quad)) quads.push_back(quad);
    }
    Frame one(kWidth, kHeight), several(kWidth, kHeight);
    platform::DrawQuads(one.Target(), quads.data(), quads.size(), 1);
    platform::DrawQuads(several.Target(), quads.data(), quads.size(), 8);
    EXPECT_EQ(Difference(several, one), "");
    Frame reference(kWidth, kHeight);
    for (const RasterQuad& quad : quads) ReferenceDraw(reference.Target(), quad);
    EXPECT_EQ(Difference(one, reference), "");
}

// A sheet of 3 balls of 12 x 10 texels: clear rows and margins around a disc,
// a clear hole in it, so rows of samples begin and end with clear ones.
TextureLevels Balls() {
    constexpr int kWidth = 36, kHeight = 10;
    std::vector<uint8_t> rgba;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const int dx = 2 * (x % 12) - 11, dy = 2 * y - 9;
            const int distance = dx * dx + dy * dy;
            const bool inside = distance < 64 && distance > 4;
            rgba.insert(rgba.end(), {uint8_t(x * 7), uint8_t(y * 25), uint8_t(255 - x * 5),
                                     uint8_t(inside ? 255 - distance * 2 : 0)});
        }
    }
    return platform::MakeTextureLevels(kWidth, kHeight, rgba.data());
}

TEST_F(Exactness, KeptSamplesGiveTheSamePixelsWhereverTheShapeMoves) {
    constexpr int kWidth = 97, kHeight = 71;
    const TextureLevels balls = Balls();
    struct KeptCase {
        const char* name;
        const TextureLevels* texture;
        int cellWidth, top, bottom;
        bool blend, linear;
    };
    const KeptCase cases[] = {
        {"sheet", &sheet, 6, 5, 15, true, true},
        {"balls", &balls, 12, 0, 10, true, true},
        {"balls_nearest", &balls, 12, 0, 10, true, false},
        {"balls_unblended", &balls, 12, 0, 10, false, true},
    };
    for (const KeptCase& c : cases) {
        platform::ForgetKeptSamples();
        // Three cells at two scales, each shape met at several whole-pixel places,
        // some past the target's edges, and drawn in three batches.
        auto batch = [&](int shift) {
            std::vector<RasterQuad> quads;
            for (int i = 0; i < 24; ++i) {
                const int cell = i % 3;
                QuadDraw draw =
                    Placed(*c.texture, cell * c.cellWidth, c.top, (cell + 1) * c.cellWidth,
                           c.bottom, i % 2 ? 0.7 : 2.3, 0, 0, 0, (i * 29 + shift) % 110 - 12,
                           (i * 17 + shift) % 80 - 9, 0x90FFFFFFu ^ uint32_t(i * 0x10305));
                draw.blend = c.blend;
                draw.linear = c.linear;
                RasterQuad quad;
                if (platform::SetUpQuad(draw, kWidth, kHeight, quad)) quads.push_back(quad);
            }
            return quads;
        };
        size_t kept = 0;
        for (int shift : {0, 5, 11}) {
            std::vector<RasterQuad> quads = batch(shift);
            Frame reference(kWidth, kHeight), drawn(kWidth, kHeight);
            for (const RasterQuad& quad : quads) ReferenceDraw(reference.Target(), quad);
            platform::DrawQuads(drawn.Target(), quads.data(), quads.size(), 2);
            EXPECT_EQ(Difference(drawn, reference), "") << c.name << ", shift " << shift;
            for (const RasterQuad& quad : quads) kept += quad.samples != nullptr;
        }
        // Most draws after the first of each shape came from kept samples.
        EXPECT_GT(kept, 40u) << c.name;
    }
}

}  // namespace
}  // namespace raster_test
