// Drawing the scene: the frame's pass over the layers, the transform every sprite
// and animation frame is drawn with, the culling and sizing rules they share,
// and the teardown at unload.
#pragma once

#include <cstdint>

#include <d3dx9.h>

#include "scene/scene_manager.h"

// Draws every layer from the highest to 0, each layer's sprites then its
// animations, and empties the queue.
void RenderScene(SceneManager& scene);
// Draws source of texture (null: all of it) scaled, turned by rotation about
// (centreX, centreY) and moved to (x, y), through the scene's batch.
void DrawTransformed(SceneManager& scene, IDirect3DTexture9* texture, const RECT* source,
                     float scale, int32_t centreX, int32_t centreY, float rotation, float x,
                     float y, D3DCOLOR color);
// The layer clamped to the scene's layers.
int32_t ClampLayer(const SceneManager& scene, int32_t layer);
// Whether a world rectangle lies wholly outside the view.
bool OutsideView(const SceneManager& scene, int64_t x, int64_t y, int64_t width, int64_t height);
// Degrees to radians, in double precision, stored as a float.
float ToRadians(float degrees);
// A product truncated toward zero, held to the 32-bit range.
int32_t ScaledSize(int32_t size, float scale);

void TearDownScene(SceneManager& scene);
