// A build without SDL's renderer (a web page): the device never takes the GPU
// backend, so no quad is queued for it or submitted to it.
#include "d3dx9/sprite.h"

namespace platform {

void SubmitToRenderer(Sprite&, Device&) {}

void QueueRendererQuad(Sprite&, const Texture&, const RECT&, float, float, D3DCOLOR) {}

}  // namespace platform
