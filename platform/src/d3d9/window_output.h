// The device's output in a real window: who draws there (the CPU renderer, or
// SDL's renderer when it runs on a GPU) and how a frame reaches the screen.
// d3d9/sdl_output.cpp does it for the SDL host, d3d9/canvas_output.cpp for a
// web page's canvas, which has the CPU renderer only.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9.h"
#include "d3d9/device.h"
#include "d3d9/texture.h"

namespace platform {

struct NativeWindow;

// Chooses the backend for the host's window as ZOLT_RENDERER says and opens it.
bool OpenWindowOutput(Device& device, NativeWindow* native);
void CloseWindowOutput(Device& device);
// Puts the drawn frame on the window. A device drawing behind may leave it
// waiting in its frame until the window takes it; TakeWaitingFrame takes it at
// once, before anything changes the frame in place.
void PresentToWindow(Device& device);
void TakeWaitingFrame(Device& device);

// The GPU backend's side of clearing, reading back and pictures.
void ClearOnRenderer(Device& device, DWORD count, const D3DRECT* rects, D3DCOLOR colour);
bool ReadRenderer(Device& device, std::vector<uint8_t>& rgba);
bool CreateRendererPicture(Device& device, Texture& texture);
void DestroyRendererPicture(Texture& texture);
// Uploads every picture on the device's renderer again.
void RefreshRendererPictures(Device& device);
// Premultiplied source-over, or a plain write.
void SetPictureBlending(Texture& texture, bool blend);

}  // namespace platform
