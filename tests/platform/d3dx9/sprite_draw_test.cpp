// Sprite batch drawing, checked on the read-back back buffer.
#include <numbers>

#include "sprite_fixture.h"

namespace sprite_test {
namespace {

// Colours are written as 0xRRGGBB without alpha, the form in which read-back pixels are compared,
// alongside kClearRgb.
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;
constexpr float kQuarterTurn = std::numbers::pi_v<float> / 2;

// Each test gets the device fixture plus the quadrant sheet: 8 x 4, with red top left, green top
// right, blue bottom left and yellow bottom right, each quadrant 4 x 2.
class SpriteDraw : public DeviceTest {
protected:
    void SetUp() override {
        DeviceTest::SetUp();
        // Loading is skipped after a fatal failure in the base SetUp, when there is no device to
        // load into.
        if (!HasFatalFailure()) sheet = Load(Quadrants(8, 4));  // quadrants of 4 x 2
    }

    // One Begin/Draw/End under transform.
    void DrawOnce(const D3DXMATRIX& transform, IDirect3DTexture9* texture, const RECT* source,
                  const D3DXVECTOR3* centre, const D3DXVECTOR3* position, D3DCOLOR colour,
                  DWORD flags = D3DXSPRITE_ALPHABLEND) {
        // The transform is set after Begin, and a single quad is drawn, so End submits at most one
        // run.
        ASSERT_EQ(sprite->Begin(flags), D3D_OK);
        ASSERT_EQ(sprite->SetTransform(&transform), D3D_OK);
        sprite->Draw(texture, source, centre, position, colour);
        ASSERT_EQ(sprite->End(), D3D_OK);
    }

    IDirect3DTexture9* sheet = nullptr;
};

TEST_F(SpriteDraw, PlacesTheQuadByPositionCentreAndTransform) {
    // Every placing in atTenFive puts the sheet's top left at (10, 5), covering x 10..17 and y
    // 5..8. For position_less_centre, (12, 6) minus the centre (2, 1) is (10, 5); for
    // position_then_transform, (5, 0) is moved by (5, 5).
    const D3DXVECTOR2 two{2, 2}, middle{4, 2}, at{10, 10};
    // Where the sheet's quadrants land, and pixels just outside it.
    const std::vector<Sample> atTenFive = {
        {10, 5, kRed},      {13, 5, kRed},     {14, 5, kGreen},   {17, 6, kGreen},
        {10, 7, kBlue},     {17, 8, kYellow},  {9, 5, kClearRgb}, {18, 5, kClearRgb},
        {10, 4, kClearRgb}, {10, 9, kClearRgb}};
    struct Case {
        const char* name;
        // Traced for the quarter turn: corner (0, 0) is (-4, -2) from the middle, turns clockwise
        // to (2, -4), lands at (6, -2), and after the move by (10, 10) reaches (16, 8). That is
        // the right edge of x 12..15, with red beside it.
        D3DXMATRIX transform;
        std::optional<D3DXVECTOR3> centre, position;
        std::vector<Sample> samples;
    } cases[] = {
        {"translated", Translate(10, 5), {}, {}, atTenFive},
        {"position_less_centre", Translate(0, 0), D3DXVECTOR3{2, 1, 0}, D3DXVECTOR3{12, 6, 0},
         atTenFive},
        {"position_then_transform", Translate(5, 5), {}, D3DXVECTOR3{5, 0, 0}, atTenFive},
        // A quarter turn about the middle (4, 2): 8 x 4 becomes 4 x 8 over
        // x 12..15, y 8..15, and the top-left quadrant goes to the top right.
        {"quarter_turn_about_middle",
         Transform(nullptr, &middle, kQuarterTurn, &at),
         {},
         {},
         {{15, 9, kRed},
          {14, 8, kRed},
          {15, 14, kGreen},
          {12, 9, kBlue},
          {12, 14, kYellow},
          {11, 9, kClearRgb},
          {16, 9, kClearRgb},
          {15, 7, kClearRgb},
          {15, 16, kClearRgb}}},
        // A turn that leaves the axes: each quadrant's middle goes where the
        // rotation about (4, 2) takes it.
        {"thirty_degrees_about_middle",
         Transform(nullptr, &middle, std::numbers::pi_v<float> / 6, &at),
         {},
         {},
         {{12, 10, kRed},
          {16, 12, kGreen},
          {11, 11, kBlue},
          {15, 13, kYellow},
          {10, 8, kClearRgb}}},
        // Scaled twice about the top-left corner, which stays at (10, 5);
        // sampled inside the quadrants, away from where linear filtering mixes them.
        {"scaled_about_top_left",
         [&] {
             // Scaling by 2 about the origin and then moving by (10, 5) makes the quad span x
             // 10..25 and y 5..12, with red over x 10..17, y 5..8. The samples avoid the 17/18 and
             // 8/9 seams.
             const D3DXVECTOR2 t{10, 5};
             return Transform(&two, nullptr, 0, &t);
         }(),
         {},
         {},
         {{10, 5, kRed},
          {15, 7, kRed},
          {19, 5, kGreen},
          {25, 5, kGreen},
          {10, 12, kBlue},
          {25, 12, kYellow},
          {9, 5, kClearRgb},
          {26, 5, kClearRgb},
          {10, 13, kClearRgb}}},
        // Half a turn about the middle: the same place, the top-left quadrant
        // at the bottom right.
        {"half_turn_about_middle",
         [&] {
             // Half a turn about (4, 2) sends (x, y) to (8 - x, 4 - y). The quad therefore keeps
             // its place, and texel (0, 0) lands at sheet position (8, 4), the bottom right, which
             // after the move is x 10..17, y 5..8.
             const D3DXVECTOR2 t{10, 5};
             return Transform(nullptr, &middle, std::numbers::pi_v<float>, &t);
         }(),
         {},
         {},
         {{17, 8, kRed},
          {14, 7, kRed},
          {13, 8, kGreen},
          {10, 7, kGreen},
          {17, 5, kBlue},
          {14, 6, kBlue},
          {13, 5, kYellow},
          {10, 6, kYellow},
          {9, 5, kClearRgb},
          {18, 5, kClearRgb},
          {10, 9, kClearRgb},
          {10, 4, kClearRgb}}},
        // Three quarters of a turn: the top-left quadrant goes to the bottom left.
        {"three_quarter_turn_about_middle",
         Transform(nullptr, &middle, 3 * kQuarterTurn, &at),
         {},
         {},
         {{12, 14, kRed},
          {12, 9, kGreen},
          {15, 14, kBlue},
          {15, 9, kYellow},
          {11, 9, kClearRgb},
          {16, 9, kClearRgb}}},
        {"mirrored_upside_down",
         [&] {
             // y goes to 9 - y, so sheet rows 0..4 land on y 9..5. Red, at the top of the sheet,
             // ends up on rows 7..8 and blue on rows 5..6.
             const D3DXVECTOR2 mirror{1, -1}, t{10, 9};
             return Transform(&mirror, nullptr, 0, &t);
         }(),
         {},
         {},
         {{10, 8, kRed},
          {17, 7, kGreen},
          {10, 5, kBlue},
          {17, 6, kYellow},
          {10, 4, kClearRgb},
          {10, 9, kClearRgb}}},
        // A negative scale mirrors: the quad spans x 10..17 with red on the right.
        {"mirrored",
         [&] {
             // x goes to 18 - x, so sheet columns 0..8 land on x 18..10, and the red quadrant,
             // columns 0..3, covers x 14..17.
             const D3DXVECTOR2 mirror{-1, 1}, t{18, 5};
             return Transform(&mirror, nullptr, 0, &t);
         }(),
         {},
         {},
         {{17, 5, kRed},
          {14, 5, kRed},
          {13, 5, kGreen},
          {10, 6, kGreen},
          {17, 7, kBlue},
          {10, 8, kYellow},
          {9, 5, kClearRgb},
          {18, 5, kClearRgb}}},
    };
    // Each case starts from a cleared target so that nothing from the previous case shows.
    for (const Case& c : cases) {
        Clear();
        DrawOnce(c.transform, sheet, nullptr, c.centre ? &*c.centre : nullptr,
                 c.position ? &*c.position : nullptr, 0xFFFFFFFF);
        ExpectSamples(c.name, c.samples);
    }
}

// Texel 0 is opaque white and texel 1 is red with alpha 0. Drawn at (3, 3), they land on x 3 and x
// 4, and x 5 is just past the texture.
TEST_F(SpriteDraw, ModulatesByTheColourAndBlendsByAlpha) {
    // White opaque, then red with no alpha at all.
    Picture picture{2, 1, {0xFFFFFFFF, 0x00FF0000}};
    IDirect3DTexture9* texture = Load(picture);
    // The half-alpha case expects white at 0x80 per channel, plus the low (blue) byte of the clear
    // colour halved and rounded up, which the 0x80 blend keeps.
    constexpr uint32_t kHalfClear = ((kClear & 0xFF) + 1) / 2;
    struct Case {
        const char* name;
        D3DCOLOR colour;
        DWORD flags;
        uint32_t opaqueTexel, clearTexel;  // what each of the two pixels shows
    } cases[] = {
        {"white_keeps_texels", 0xFFFFFFFF, D3DXSPRITE_ALPHABLEND, 0xFFFFFF, kClearRgb},
        {"grey_halves", 0xFF808080, D3DXSPRITE_ALPHABLEND, 0x808080, kClearRgb},
        {"green_filters", 0xFF00FF00, D3DXSPRITE_ALPHABLEND, 0x00FF00, kClearRgb},
        {"half_alpha_blends_over_clear", 0x80FFFFFF, D3DXSPRITE_ALPHABLEND, 0x808080 + kHalfClear,
         kClearRgb},
        // Without blending the texel is written as kept, premultiplied: the
        // clear red texel is black.
        {"without_blending_opaque", 0x80FFFFFF, 0, 0xFFFFFF, 0x000000},
        {"without_blending_modulated", 0x00FF00FF, 0, 0xFF00FF, 0x000000},
    };
    for (const Case& c : cases) {
        Clear();
        DrawOnce(Translate(3, 3), texture, nullptr, nullptr, nullptr, c.colour, c.flags);
        // Samples each texel's pixel and the first pixel beyond the 2-wide texture.
        ExpectSamples(c.name, {{3, 3, c.opaqueTexel}, {4, 3, c.clearTexel}, {5, 3, kClearRgb}});
    }
}

// Sources are clipped to the 8 x 4 sheet before drawing. {6, 2, 12, 6} becomes the 2 x 2 yellow
// {6, 2, 8, 4} at x 10..11, y 5..6, and {-2, -2, 2, 1} becomes the 2 x 1 red {0, 0, 2, 1}. An
// empty or inverted rectangle submits no geometry call.
TEST_F(SpriteDraw, DrawsTheSourceRectangleClippedToTheTexture) {
    struct Case {
        const char* name;
        RECT source;
        std::vector<Sample> samples;
        uint64_t geometryCalls;
    } cases[] = {
        {"top_right_cell",
         {4, 0, 8, 2},
         {{10, 5, kGreen}, {13, 6, kGreen}, {14, 5, kClearRgb}, {10, 7, kClearRgb}},
         1},
        // Reaches past the right and bottom edges: only the 2 x 2 inside is drawn,
        // without stretching.
        {"clipped_at_the_edges",
         {6, 2, 12, 6},
         {{10, 5, kYellow}, {11, 6, kYellow}, {12, 5, kClearRgb}, {10, 7, kClearRgb}},
         1},
        {"clipped_at_negative_corner",
         {-2, -2, 2, 1},
         {{10, 5, kRed}, {11, 5, kRed}, {12, 5, kClearRgb}, {10, 6, kClearRgb}},
         1},
        {"wholly_outside", {8, 0, 12, 4}, {{10, 5, kClearRgb}, {9, 4, kClearRgb}}, 0},
        {"inverted", {6, 2, 4, 0}, {{10, 5, kClearRgb}, {8, 3, kClearRgb}}, 0},
    };
    for (const Case& c : cases) {
        Clear();
        // Measured as a difference because the counter keeps rising across the loop's cases.
        const uint64_t before = ZoltSpriteGeometryCalls(sprite);
        DrawOnce(Translate(10, 5), sheet, &c.source, nullptr, nullptr, 0xFFFFFFFF);
        ExpectSamples(c.name, c.samples);
        EXPECT_EQ(ZoltSpriteGeometryCalls(sprite) - before, c.geometryCalls) << c.name;
    }
}

// One geometry call goes out per run of consecutive draws with the same texture: rbrbr has five
// runs and rrrrbbbb has two. A Flush ends the run it falls in, so rrfrr gives two calls and ff
// gives none.
TEST_F(SpriteDraw, KeepsDrawOrderAndSubmitsOneCallPerRunOfATexture) {
    IDirect3DTexture9* red = Load(Solid(4, 4, 0xFFFF0000));
    IDirect3DTexture9* blue = Load(Solid(4, 4, 0xFF0000FF));
    struct Case {
        const char* name;
        std::string draws;  // r, b: a draw of that texture; f: Flush
        uint64_t geometryCalls;
        uint32_t top;  // the last draw's colour, which covers the others
    } cases[] = {
        {"one_texture", "rrrrrrrr", 1, kRed},     {"two_runs", "rrrrbbbb", 2, kBlue},
        {"interleaved", "rbrbr", 5, kRed},        {"flush_splits_a_run", "rrfrr", 2, kRed},
        {"flush_of_nothing", "ff", 0, kClearRgb},
    };
    for (const Case& c : cases) {
        Clear();
        const uint64_t before = ZoltSpriteGeometryCalls(sprite);
        ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
        // All draws sit at (8, 8) and each is 4 x 4, so (9, 9) shows the last one.
        const D3DXMATRIX at = Translate(8, 8);
        sprite->SetTransform(&at);
        for (char draw : c.draws) {
            if (draw == 'f') {
                EXPECT_EQ(sprite->Flush(), D3D_OK);
            } else {
                EXPECT_EQ(
                    sprite->Draw(draw == 'r' ? red : blue, nullptr, nullptr, nullptr, 0xFFFFFFFF),
                    D3D_OK);
            }
        }
        ASSERT_EQ(sprite->End(), D3D_OK);
        EXPECT_EQ(ZoltSpriteGeometryCalls(sprite) - before, c.geometryCalls) << c.name;
        ExpectSamples(c.name, {{9, 9, c.top}});
    }
}

// With the initial identity transform, red covers 4..9 in each direction and blue covers 7..12.
// (8, 8) and (9, 9) lie in both and show blue, the later draw.
TEST_F(SpriteDraw, LaterDrawsCoverEarlierOnesWhereTheyOverlap) {
    IDirect3DTexture9* red = Load(Solid(6, 6, 0xFFFF0000));
    IDirect3DTexture9* blue = Load(Solid(6, 6, 0xFF0000FF));
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    const D3DXVECTOR3 first{4, 4, 0}, second{7, 7, 0};
    sprite->Draw(red, nullptr, nullptr, &first, 0xFFFFFFFF);
    sprite->Draw(blue, nullptr, nullptr, &second, 0xFFFFFFFF);
    ASSERT_EQ(sprite->End(), D3D_OK);
    ExpectSamples("overlap", {{5, 5, kRed},
                              {8, 8, kBlue},
                              {9, 9, kBlue},
                              {12, 12, kBlue},
                              {5, 9, kRed},
                              {4, 10, kClearRgb}});
}

// Draw, End and Flush before Begin, a second Begin, and a Draw after End are each refused, and an
// empty Begin/End submits nothing.
TEST_F(SpriteDraw, RefusesDrawsOutsideBeginAndEnd) {
    EXPECT_EQ(sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite->End(), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite->Flush(), D3DERR_INVALIDCALL);
    ASSERT_EQ(sprite->Begin(0), D3D_OK);
    EXPECT_EQ(sprite->Begin(0), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite->End(), D3D_OK);
    EXPECT_EQ(sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(ZoltSpriteGeometryCalls(sprite), 0u);
    ExpectSamples("nothing drawn", {{0, 0, kClearRgb}, {3, 1, kClearRgb}});
}

TEST_F(SpriteDraw, NullTextureDrawsNothingAndLeavesTheRunsAlone) {
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    // The null draw is refused and submits no geometry.
    EXPECT_EQ(sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    ASSERT_EQ(sprite->End(), D3D_OK);
    EXPECT_EQ(ZoltSpriteGeometryCalls(sprite), 0u);

    // Between two draws of one texture, it does not split their run.
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    sprite->Draw(nullptr, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    ASSERT_EQ(sprite->End(), D3D_OK);
    // The null draw between the two sheet draws leaves them in one run, so only one call is made.
    EXPECT_EQ(ZoltSpriteGeometryCalls(sprite), 1u);
}

TEST_F(SpriteDraw, ATextureReleasedBeforeEndStillDraws) {
    IDirect3DTexture9* texture = Load(Solid(4, 4, 0xFF00FF00));
    // The fixture keeps loaded textures in `textures` to release later; removing this one here
    // keeps it from being released a second time.
    textures.pop_back();  // this test lets go of it itself
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    sprite->Draw(texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    // After this, only a reference held by the sprite can keep the texture alive until End draws
    // it.
    texture->Release();  // the caller's last reference
    ASSERT_EQ(sprite->End(), D3D_OK);
    ExpectSamples("released", {{1, 1, kGreen}, {4, 4, kClearRgb}});
}

// Device loss ends the open batch: the queued sheet at the origin is drawn (red at (0, 0), nothing
// at x 8), and the batch is closed, so further Draw and End calls are refused.
TEST_F(SpriteDraw, SurvivesALostAndResetDevice) {
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    // An open batch is ended: what it held is drawn and it takes no more draws.
    EXPECT_EQ(sprite->OnLostDevice(), D3D_OK);
    ExpectSamples("ended by loss", {{0, 0, kRed}, {8, 0, kClearRgb}});
    EXPECT_EQ(sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite->End(), D3DERR_INVALIDCALL);

    D3DPRESENT_PARAMETERS parameters{};
    parameters.Windowed = TRUE;
    // After Reset and OnResetDevice, a fresh batch draws normally: the sheet at (20, 10) shows red
    // at its top left and yellow at (27, 13).
    EXPECT_EQ(device->Reset(&parameters), D3D_OK);
    EXPECT_EQ(sprite->OnResetDevice(), D3D_OK);
    Clear();
    DrawOnce(Translate(20, 10), sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    ExpectSamples("after reset", {{20, 10, kRed}, {27, 13, kYellow}, {0, 0, kClearRgb}});
}

// Once the window is destroyed, Draw and End still return D3D_OK, but no geometry is submitted,
// the back buffer can no longer be read, and loading a texture fails with a null result.
TEST_F(SpriteDraw, DrawsNothingOnceTheWindowTookTheRendererAway) {
    ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
    EXPECT_EQ(sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3D_OK);
    ASSERT_TRUE(DestroyWindow(output.window));
    // The queued quad and later ones have no picture left to draw.
    EXPECT_EQ(sprite->Draw(sheet, nullptr, nullptr, nullptr, 0xFFFFFFFF), D3D_OK);
    EXPECT_EQ(sprite->End(), D3D_OK);
    EXPECT_EQ(ZoltSpriteGeometryCalls(sprite), 0u);
    ZoltFrame frame;
    EXPECT_FALSE(ZoltReadBackBuffer(device, &frame));
    IDirect3DTexture9* texture = nullptr;
    const std::wstring path =
        WriteFile("late.png", Encode(Solid(2, 2, 0xFFFFFFFF), FileKind::Png)).wstring();
    EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileW(device, path.c_str(), &texture)));
    EXPECT_EQ(texture, nullptr);
}

// The transform starts as the identity, survives Begin and End, and a null matrix is refused.
TEST_F(SpriteDraw, KeepsTheTransformUntilItIsSetAgain) {
    D3DXMATRIX got;
    ASSERT_EQ(sprite->GetTransform(&got), D3D_OK);
    EXPECT_EQ(got._11, 1);
    EXPECT_EQ(got._22, 1);
    EXPECT_EQ(got._41, 0);
    const D3DXMATRIX moved = Translate(6, 7);
    ASSERT_EQ(sprite->SetTransform(&moved), D3D_OK);
    ASSERT_EQ(sprite->Begin(0), D3D_OK);
    ASSERT_EQ(sprite->End(), D3D_OK);
    ASSERT_EQ(sprite->GetTransform(&got), D3D_OK);
    EXPECT_EQ(got._41, 6);
    EXPECT_EQ(got._42, 7);
    EXPECT_EQ(sprite->SetTransform(nullptr), D3DERR_INVALIDCALL);
}

TEST_F(SpriteDraw, SamplesLinearlyOnlyWhenTheSamplerSaysSo) {
    IDirect3DTexture9* texture = Load(Picture{2, 1, {0xFFFF0000, 0xFF0000FF}});
    const D3DXVECTOR2 eight{8, 8};
    const D3DXMATRIX stretched = Transform(&eight, nullptr, 0, nullptr);
    // Stretched 8 times, pixel 7 is the red texel's last; linear sampling
    // mixes in some of the blue neighbour there, point sampling does not.
    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_POINT);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_POINT);
    DrawOnce(stretched, texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    ExpectSamples("point", {{7, 3, kRed}, {8, 3, kBlue}}, 0);

    device->SetSamplerState(0, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    device->SetSamplerState(0, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
    Clear();
    DrawOnce(stretched, texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
    // A mixed pixel has its red byte below 0xFF and its blue byte above 0.
    const uint32_t mixed = Frame().At(7, 3);
    EXPECT_LT(mixed >> 16, 0xFFu) << std::hex << mixed;
    EXPECT_GT(mixed & 0xFF, 0u) << std::hex << mixed;
}

// A sheet of twelve 36-pixel cells, each its own colour: however a cell is
// placed, scaled or turned, no pixel shows a neighbouring cell's colour.
TEST_F(SpriteDraw, ACellNeverShowsItsNeighbours) {
    // 432 = 12 cells of 36 pixels, 8 rows high.
    Picture sheet{432, 8, {}};
    auto cellColour = [](int cell) {
        // Each opaque cell colour differs in red (cell * 0x15) and blue (255 - cell * 20), with
        // green fixed at 0x80; for example, cell 11 gives red 0xE7 and blue 35.
        return 0xFF000000u | uint32_t(cell * 0x15) << 16 | 0x80u << 8 | uint32_t(255 - cell * 20);
    };
    for (int y = 0; y < sheet.height; ++y)
        for (int x = 0; x < sheet.width; ++x) sheet.argb.push_back(cellColour(x / 36));
    IDirect3DTexture9* texture = Load(sheet);
    const D3DXVECTOR2 small{0.8f, 0.8f}, large{1.3f, 1.3f}, turnedSize{0.7f, 0.7f};
    const D3DXVECTOR2 at{3.25f, 2.5f}, origin{0, 1}, middle{18, 4}, turnedAt{10, 12};
    const struct {
        const char* name;
        D3DXMATRIX transform;
    } placings[] = {{"whole_pixels", Translate(5, 3)},
                    {"fraction", Translate(5.5f, 3.25f)},
                    {"smaller", Transform(&small, nullptr, 0, &at)},
                    {"larger", Transform(&large, nullptr, 0, &origin)},
                    {"turned", Transform(&turnedSize, &middle, 0.35f, &turnedAt)}};
    for (const auto& placing : placings) {
        for (int cell = 0; cell < 12; ++cell) {
            Clear();
            // Draws only this cell. Any colour taken from outside it, whether by filtering or by
            // rounding at the edges, would bring in a neighbour's colour and count as other.
            const RECT source{cell * 36, 0, cell * 36 + 36, 8};
            DrawOnce(placing.transform, texture, &source, nullptr, nullptr, 0xFFFFFFFF);
            const ZoltFrame frame = Frame();
            int shown = 0, other = 0;
            for (int y = 0; y < frame.height; ++y) {
                for (int x = 0; x < frame.width; ++x) {
                    const uint32_t pixel = frame.At(x, y);
                    // Alpha is masked off to compare with the read-back colour; any pixel that is
                    // neither this cell's colour nor the clear colour counts as other.
                    if (pixel == (cellColour(cell) & 0xFFFFFF))
                        ++shown;
                    else if (pixel != kClearRgb)
                        ++other;
                }
            }
            // Requiring more than 50 pixels shows the cell was drawn at all, even at the smallest
            // scale, 0.7, which gives about 25 x 6 pixels.
            EXPECT_GT(shown, 50) << placing.name << " cell " << cell;
            EXPECT_EQ(other, 0) << placing.name << " cell " << cell;
        }
    }
}

// Clear texels are black in the picture file; filtering them beside white
// ones never darkens the edge: white drawn over white stays white.
TEST_F(SpriteDraw, ClearTexelsNeverDarkenAnEdge) {
    // All texels start clear black; the 4 x 4 block at x, y 2..5 is opaque white.
    Picture picture = Solid(8, 8, 0x00000000);
    for (int y = 2; y < 6; ++y)
        for (int x = 2; x < 6; ++x) picture.argb[size_t(y) * 8 + x] = 0xFFFFFFFF;
    IDirect3DTexture9* texture = Load(picture);
    const D3DXVECTOR2 large{3.3f, 3.3f}, small{0.6f, 0.6f}, centre{13, 13}, at{8, 2};
    for (const D3DXMATRIX& transform :
         {Transform(&large, &centre, 0.44f, &at), Transform(&small, nullptr, 0, &at),
          Transform(&large, nullptr, 0, &at)}) {
        // On a white target, white blended over white at any alpha stays white. Any pixel that is
        // not exactly white therefore means filtering brought the clear texels' black into the
        // colour.
        device->Clear(0, nullptr, D3DCLEAR_TARGET, 0xFFFFFFFF, 1.0f, 0);
        DrawOnce(transform, texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
        const ZoltFrame frame = Frame();
        int darker = 0;
        for (int y = 0; y < frame.height; ++y)
            for (int x = 0; x < frame.width; ++x) darker += frame.At(x, y) != 0xFFFFFF;
        EXPECT_EQ(darker, 0);
    }
}

}  // namespace
}  // namespace sprite_test
