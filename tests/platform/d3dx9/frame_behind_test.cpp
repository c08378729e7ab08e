// A device that draws behind the program (as a page's does) gives, at every
// read, the pixels of a device that draws at once: over frames whose clears and
// batches are recorded and drawn on the worker threads after Present, with a
// texture released before its frame is drawn, a partial clear and a read in
// the middle of a frame, and a frame presented twice.
#include "d3d9/device.h"
#include "sprite_fixture.h"

namespace sprite_test {
namespace {

class FrameBehind : public DeviceTest {
protected:
    // One frame as the engine draws it: a clear, two batches (the second with
    // a texture of its own, released before the frame is drawn when asked),
    // then Present. Reads the frame in the middle when asked.
    void DrawFrame(IDirect3DTexture9* sheet, int n, bool releaseOwn, bool readMiddle,
                   std::vector<ZoltFrame>& reads) {
        Clear();
        for (int batch = 0; batch < 2; ++batch) {
            IDirect3DTexture9* texture = sheet;
            if (batch == 1) texture = LoadOwn(n);
            ASSERT_EQ(sprite->Begin(D3DXSPRITE_ALPHABLEND), D3D_OK);
            for (int i = 0; i < 6; ++i) {
                const D3DXVECTOR2 scale{1.0f + 0.25f * float((i + n) % 3), 1.5f};
                const D3DXVECTOR2 at{float((7 * i + 5 * n + 11 * batch) % 44) - 4,
                                     float((5 * i + 3 * n) % 30) - 2};
                const D3DXMATRIX m = Transform(&scale, nullptr, 0, &at);
                sprite->SetTransform(&m);
                sprite->Draw(texture, nullptr, nullptr, nullptr,
                             0xC0FFFFFF - 0x101010 * unsigned(i));
            }
            ASSERT_EQ(sprite->End(), D3D_OK);
            if (batch == 1 && releaseOwn) texture->Release();
            if (batch == 1 && !releaseOwn) textures.push_back(texture);  // released at the end
            if (batch == 0 && readMiddle) {
                const D3DRECT band{0, 10, kClientWidth, 14};
                device->Clear(1, &band, D3DCLEAR_TARGET, 0xFF203040, 1.0f, 0);
                reads.push_back(Frame());
            }
        }
        ASSERT_EQ(device->Present(nullptr, nullptr, nullptr, nullptr), D3D_OK);
    }

    // A texture only this frame holds, from a file of its own.
    IDirect3DTexture9* LoadOwn(int n) {
        const Picture picture = Solid(6, 5, 0xFF000000u | uint32_t(n * 0x2F4B1D));
        const std::string name = "own" + std::to_string(loads++) + ".png";
        const std::wstring path = WriteFile(name, Encode(picture, FileKind::Png)).wstring();
        IDirect3DTexture9* texture = nullptr;
        EXPECT_EQ(D3DXCreateTextureFromFileW(device, path.c_str(), &texture), D3D_OK);
        return texture;
    }
    int loads = 0;

    // Twelve frames, reading some at their end, some in their middle; frame
    // 7 is presented twice.
    std::vector<ZoltFrame> Run(bool behind) {
        platform::AsDevice(device)->drawsBehind = behind;
        IDirect3DTexture9* sheet = Load(Quadrants(8, 4));
        std::vector<ZoltFrame> reads;
        for (int n = 0; n < 12; ++n) {
            DrawFrame(sheet, n, n % 3 != 0, n == 4 || n == 9, reads);
            if (n == 7) device->Present(nullptr, nullptr, nullptr, nullptr);
            if (n % 5 == 2 || n == 11) reads.push_back(Frame());
        }
        return reads;
    }
};

TEST_F(FrameBehind, EveryReadGivesThePixelsOfDrawingAtOnce) {
    const std::vector<ZoltFrame> atOnce = Run(false);
    const std::vector<ZoltFrame> behind = Run(true);
    ASSERT_EQ(behind.size(), atOnce.size());
    for (size_t i = 0; i < atOnce.size(); ++i) {
        EXPECT_EQ(behind[i].rgba, atOnce[i].rgba) << "read " << i;
    }
    // The frames differ from one another, so a stale frame would show.
    EXPECT_NE(atOnce[1].rgba, atOnce[2].rgba);
}

}  // namespace
}  // namespace sprite_test
