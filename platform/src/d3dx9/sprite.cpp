// The sprite batch's life and its Draw: each Draw becomes one quad in the queue.
#include "d3dx9/sprite.h"

#include <algorithm>

#include "d3d9/frame_behind.h"

namespace platform {
namespace {

D3DXMATRIX Identity() {
    D3DXMATRIX m{};
    m._11 = m._22 = m._33 = m._44 = 1;
    return m;
}

// The source rectangle clipped to a width x height texture; false when
// nothing is left of it.
bool ClipSource(const RECT* source, int width, int height, RECT& clipped) {
    // With no source rectangle the whole texture is used; otherwise each edge is clamped into it.
    // Source (-5, 10, 40, 300) on a 32x256 texture gives (0, 10, 32, 256).
    clipped = RECT{0, 0, width, height};
    if (source) {
        clipped.left = std::max<LONG>(source->left, 0);
        clipped.top = std::max<LONG>(source->top, 0);
        clipped.right = std::min<LONG>(source->right, width);
        clipped.bottom = std::min<LONG>(source->bottom, height);
    }
    // A rectangle that is inverted or lies wholly outside the texture fails here.
    return clipped.left < clipped.right && clipped.top < clipped.bottom;
}

}  // namespace

Sprite* AsSprite(ID3DXSprite* sprite) {
    return static_cast<Sprite*>(sprite);
}

}  // namespace platform

using namespace platform;

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** out) {
    // The out pointer is cleared before the device is checked, so a null device still leaves it
    // null.
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr) return D3DERR_INVALIDCALL;
    auto* sprite = new Sprite;
    sprite->device = AsDevice(device);
    // The sprite holds its device until the sprite's last Release.
    sprite->device->AddRef();
    sprite->transform = Identity();
    *out = sprite;
    return D3D_OK;
}

ULONG ID3DXSprite::AddRef() {
    return ++AsSprite(this)->references;
}

ULONG ID3DXSprite::Release() {
    Sprite* self = AsSprite(this);
    ULONG left = --self->references;
    if (left == 0) {
        // Runs still queued at the last release give back their texture references.
        for (SpriteRun& run : self->runs) run.texture->Release();
        self->device->Release();
        delete self;
    }
    return left;
}

HRESULT ID3DXSprite::Begin(DWORD flags) {
    Sprite* self = AsSprite(this);
    // A nested Begin fails; the blend flag is taken anew for each batch.
    if (self->open) return D3DERR_INVALIDCALL;
    self->open = true;
    self->alphaBlend = (flags & D3DXSPRITE_ALPHABLEND) != 0;
    return D3D_OK;
}

HRESULT ID3DXSprite::Flush() {
    Sprite* self = AsSprite(this);
    if (!self->open) return D3DERR_INVALIDCALL;
    // Flush draws the queue and keeps the batch open; End draws it and also closes the batch.
    SubmitQueuedQuads(*self);
    return D3D_OK;
}

HRESULT ID3DXSprite::End() {
    Sprite* self = AsSprite(this);
    if (!self->open) return D3DERR_INVALIDCALL;
    SubmitQueuedQuads(*self);
    self->open = false;
    return D3D_OK;
}

HRESULT ID3DXSprite::SetTransform(const D3DXMATRIX* transform) {
    if (transform == nullptr) return D3DERR_INVALIDCALL;
    AsSprite(this)->transform = *transform;
    return D3D_OK;
}

HRESULT ID3DXSprite::GetTransform(D3DXMATRIX* transform) {
    if (transform == nullptr) return D3DERR_INVALIDCALL;
    *transform = AsSprite(this)->transform;
    return D3D_OK;
}

HRESULT ID3DXSprite::Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR3* centre,
                          const D3DXVECTOR3* position, D3DCOLOR colour) {
    Sprite* self = AsSprite(this);
    // A Draw outside Begin and End fails.
    if (!self->open || texture == nullptr) return D3DERR_INVALIDCALL;
    Texture* picture = AsTexture(texture);
    // Textures of an earlier device of the same window draw through its successor.
    Device& device = DrawingDevice(*self->device);
    // After both are followed to their successors, the texture must draw on the sprite's own
    // device, or the call fails.
    if (&DrawingDevice(*picture->device) != &device) return D3DERR_INVALIDCALL;
    RECT r;
    // A picture the output took away, or an empty rectangle, draws nothing.
    if (!picture->drawable || !ClipSource(source, picture->width, picture->height, r)) {
        return D3D_OK;
    }

    // The quad's top-left corner before the transform is the position less the centre: position
    // (100, 50) with centre (16, 16) puts it at (84, 34).
    const float left = (position ? position->x : 0) - (centre ? centre->x : 0);
    const float top = (position ? position->y : 0) - (centre ? centre->y : 0);
    if (device.backend == Backend::Cpu) {
        const D3DXMATRIX& m = self->transform;
        QuadDraw draw{&picture->levels,
                      int(r.left),
                      int(r.top),
                      int(r.right),
                      int(r.bottom),
                      left,
                      top,
                      m._11,
                      m._12,
                      m._21,
                      m._22,
                      m._41,
                      m._42,
                      colour,
                      self->alphaBlend,
                      device.linearFilter};
        // While the device records drawing, the raw draw is kept and set up when the recorded
        // frame is drawn; otherwise it is set up now against the device's size.
        if (RecordsDrawing(device)) {
            self->quadDraws.push_back(draw);  // set up on a worker (d3d9/frame_behind.h)
        } else {
            AddQuad(draw, device.width, device.height, self->rasterQuads);
        }
    } else {
        QueueRendererQuad(*self, *picture, r, left, top, colour);
    }

    // A draw with the same texture as the previous one extends that run, so a reference is taken
    // once per run rather than once per quad.
    if (self->runs.empty() || self->runs.back().texture != picture) {
        picture->AddRef();
        // On the GPU path QueueRendererQuad has just added this quad's four vertices, so the
        // quad's index is the vertex count over four, less one.
        const int quad = static_cast<int>(self->vertices.size() / 4) - 1;
        self->runs.push_back(SpriteRun{picture, quad, 0});
    }
    ++self->runs.back().quads;
    return D3D_OK;
}

HRESULT ID3DXSprite::OnLostDevice() {
    Sprite* self = AsSprite(this);
    // A lost device closes an open batch, and closing it draws what was queued.
    if (self->open) End();
    return D3D_OK;
}

HRESULT ID3DXSprite::OnResetDevice() {
    return D3D_OK;
}
