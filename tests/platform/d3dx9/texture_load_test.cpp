// Textures from image files of each format and from module bitmaps; files and
// resources that cannot give a picture fail cleanly.
#include "sprite_fixture.h"

// Calling this ties the binary to the bitmap library. The bitmap test relies on that library
// already being loaded when it looks the library up by name.
extern "C" int SpriteBitmapLibraryMarker();

namespace sprite_test {
namespace {

// The fixture library's bitmaps, written at build time: 102 is 6 x 3 with
// left half red and right half blue; 103 is a bitmap cut short.
constexpr WORD kSheetBitmap = 102, kBrokenBitmap = 103, kMissingBitmap = 999;

// Adds a way to draw one texture at the origin, and a red and blue picture to check it against.
class TextureLoad : public DeviceTest {
protected:
    // Draws texture at the origin and checks that it covers exactly
    // width x height pixels, left half red and right half blue.
    void ExpectRedBlue(const std::string& label, IDirect3DTexture9* texture, int width, int height,
                       int tolerance) {
        // Clearing first means pixels outside the texture read kClearRgb. The samples at column
        // width and row height therefore show that the texture covers its own size and no more.
        // For 6 x 3 the samples are (0,0) and (2,2) red, (3,0) and (5,2) blue, and (6,0) and (0,3)
        // clear.
        Clear();
        ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
        // With null rectangle, centre and position, the whole texture is drawn with its top-left
        // at (0, 0). White modulation leaves its colours unchanged.
        sprite->Draw(texture, nullptr, nullptr, nullptr, 0xFFFFFFFF);
        ASSERT_EQ(sprite->End(), D3D_OK);
        ExpectSamples(label,
                      {{0, 0, 0xFF0000},
                       {width / 2 - 1, height - 1, 0xFF0000},
                       {width / 2, 0, 0x0000FF},
                       {width - 1, height - 1, 0x0000FF},
                       {width, 0, kClearRgb},
                       {0, height, kClearRgb}},
                      tolerance);
    }

    // Columns below width / 2 are red and the rest are blue. For width 5, columns 0 and 1 are red,
    // which matches the samples at width / 2 - 1 and width / 2.
    static Picture RedBlue(int width, int height) {
        Picture picture{width, height, {}};
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                picture.argb.push_back(x < width / 2 ? 0xFFFF0000 : 0xFF0000FF);
        return picture;
    }
};

TEST_F(TextureLoad, MakesTexturesOfTheFilesOwnSizeInEachFormat) {
    struct Case {
        const char* name;
        FileKind kind;
        int width, height, tolerance;
    } cases[] = {
        {"picture.png", FileKind::Png, 6, 3, 0},
        {"picture.bmp", FileKind::Bmp, 5, 7, 0},  // odd sizes: no rounding to powers of two
        {"picture.tga", FileKind::Tga, 10, 2, 0},
        // JPEG works in 8 x 8 blocks and loses a little colour.
        {"picture.jpg", FileKind::Jpeg, 16, 8, 40},
        {"picture.dds", FileKind::Dds, 4, 5, 0},
    };
    for (const Case& c : cases) {
        // Each case writes its own file name, so no case reads another case's file. Each loaded
        // texture is kept in textures and released in TearDown.
        const auto path = WriteFile(c.name, Encode(RedBlue(c.width, c.height), c.kind));
        IDirect3DTexture9* texture = nullptr;
        ASSERT_EQ(D3DXCreateTextureFromFileW(device, path.wstring().c_str(), &texture), D3D_OK)
            << c.name;
        ASSERT_NE(texture, nullptr) << c.name;
        textures.push_back(texture);
        ExpectRedBlue(c.name, texture, c.width, c.height, c.tolerance);
    }
}

TEST_F(TextureLoad, TakesPathsWithBackslashes) {
    const auto path = WriteFile("sub/dir/picture.png", Encode(RedBlue(4, 2), FileKind::Png));
    // The file is written with forward slashes but opened through a path whose last parts use
    // backslashes. Success shows that the loader treats backslashes as separators.
    std::wstring windowsStyle = (folder / "sub\\dir\\picture.png").wstring();
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(D3DXCreateTextureFromFileW(device, windowsStyle.c_str(), &texture), D3D_OK);
    textures.push_back(texture);
    ExpectRedBlue("backslashes", texture, 4, 2, 0);
}

TEST_F(TextureLoad, FailsForFilesThatGiveNoPicture) {
    const std::vector<uint8_t> png = Encode(RedBlue(6, 3), FileKind::Png);
    std::vector<uint8_t> lying = png;
    lying[16] = 0x7F;  // the header's width, far beyond the data that follows
    struct Case {
        const char* name;
        std::optional<std::vector<uint8_t>> bytes;  // none: not written
    } cases[] = {
        {"missing.png", std::nullopt},
        {"empty.png", std::vector<uint8_t>{}},
        {"truncated.png", std::vector<uint8_t>(png.begin(), png.begin() + png.size() / 2)},
        {"lying.png", lying},
        {"text.png",
         std::vector<uint8_t>{'n', 'o', 't', ' ', 'a', 'n', ' ', 'i', 'm', 'a', 'g', 'e'}},
    };
    for (const Case& c : cases) {
        // With no bytes, the path points into the folder but is never written.
        const auto path = c.bytes ? WriteFile(c.name, *c.bytes) : folder / c.name;
        // The out pointer starts non-null, so the check below shows that a failed load writes null
        // rather than leaving the pointer as it was.
        auto* texture = reinterpret_cast<IDirect3DTexture9*>(this);  // must be cleared
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileW(device, path.wstring().c_str(), &texture)))
            << c.name;
        EXPECT_EQ(texture, nullptr) << c.name;
    }
    IDirect3DTexture9* texture = nullptr;
    // The folder exists but is not a file.
    EXPECT_TRUE(FAILED(D3DXCreateTextureFromFileW(device, folder.wstring().c_str(), &texture)))
        << "a folder";
    EXPECT_EQ(D3DXCreateTextureFromFileW(device, nullptr, &texture), D3DERR_INVALIDCALL);
    // The file is known to load, so the calls below fail only because of the null device or the
    // null out pointer.
    const auto good = WriteFile("good.png", png);
    EXPECT_EQ(D3DXCreateTextureFromFileW(nullptr, good.wstring().c_str(), &texture),
              D3DERR_INVALIDCALL);
    // The null-device call still cleared the out pointer.
    EXPECT_EQ(texture, nullptr);
    EXPECT_EQ(D3DXCreateTextureFromFileW(device, good.wstring().c_str(), nullptr),
              D3DERR_INVALIDCALL);
}

TEST_F(TextureLoad, MakesTexturesFromALibrarysBitmaps) {
    ASSERT_EQ(SpriteBitmapLibraryMarker(), 1);
    // GetModuleHandleW only finds a module that is already loaded; it does not load one.
    HMODULE library = GetModuleHandleW(L"libzolt_test_sprite_bitmaps.so");
    ASSERT_NE(library, nullptr);
    IDirect3DTexture9* texture = nullptr;
    ASSERT_EQ(
        D3DXCreateTextureFromResourceW(device, library, MAKEINTRESOURCEW(kSheetBitmap), &texture),
        D3D_OK);
    textures.push_back(texture);
    // Bitmap 102 must give a texture of exactly 6 x 3, red on the left and blue on the right.
    ExpectRedBlue("bitmap 102", texture, 6, 3, 0);

    struct Case {
        const char* name;
        HMODULE module;
        // A null module stands for the executable, and looking bitmap 102 up there must fail.
        LPCWSTR resource;
    } failing[] = {
        {"broken bitmap", library, MAKEINTRESOURCEW(kBrokenBitmap)},
        {"missing bitmap", library, MAKEINTRESOURCEW(kMissingBitmap)},
        {"not the executable's", nullptr, MAKEINTRESOURCEW(kSheetBitmap)},
    };
    for (const Case& c : failing) {
        // As with the files above, a failure must overwrite this non-null start with null.
        IDirect3DTexture9* none = reinterpret_cast<IDirect3DTexture9*>(this);
        EXPECT_TRUE(FAILED(D3DXCreateTextureFromResourceW(device, c.module, c.resource, &none)))
            << c.name;
        EXPECT_EQ(none, nullptr) << c.name;
    }
    EXPECT_EQ(
        D3DXCreateTextureFromResourceW(nullptr, library, MAKEINTRESOURCEW(kSheetBitmap), &texture),
        D3DERR_INVALIDCALL);
    // A null resource name is rejected before any lookup.
    EXPECT_EQ(D3DXCreateTextureFromResourceW(device, library, nullptr, &texture),
              D3DERR_INVALIDCALL);
}

}  // namespace
}  // namespace sprite_test
