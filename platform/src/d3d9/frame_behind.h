// Drawing behind the program, where the device's output asks for it (a page's
// canvas with worker threads, its frames unpaced): the frame's whole clear and
// its sprite batches are recorded; Present starts drawing them on the worker
// threads into a second buffer and returns, and shows the frame before, drawn
// meanwhile. The program computes its next frame while this one is drawn: a
// page's main thread is the browser's too, and the workers no longer wait on it.
// Whatever else reads or changes the frame settles it first (SettleFrame), so
// its pixels are always those drawing at once gives.
#pragma once

#include <cstdint>
#include <vector>

#include "d3d9/device.h"

namespace platform {

// Whether the device records its drawing now (else it draws at once).
bool RecordsDrawing(const Device& device);
void RecordFill(Device& device, uint32_t pixel);
// Takes draws (left empty); HoldForFrame takes a reference to a texture they read.
void RecordDraws(Device& device, std::vector<QuadDraw>& draws);
void HoldForFrame(Device& device, Texture* texture);

// Finishes the frame drawn behind and shows it, then draws what is recorded.
void SettleFrame(Device& device);
// Present's part: starts the recorded frame behind and shows the one before.
void PresentBehind(Device& device);

}  // namespace platform
