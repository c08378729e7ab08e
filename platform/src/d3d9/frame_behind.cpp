#include "d3d9/frame_behind.h"

#include <algorithm>
#include <cstdlib>

#include "core/pending_frame.h"
#include "d3d9/window_output.h"
#include "raster/band_workers.h"

namespace platform {
namespace {

// Devices with a frame behind; at most one, a page's, in practice.
std::vector<Device*> withFrameBehind;

void ReleaseAll(std::vector<Texture*>& held) {
    std::vector<Texture*> releasing;
    releasing.swap(held);  // a release may reach a device that settles again
    for (Texture* texture : releasing) texture->Release();
}

// The frame drawn behind becomes the device's frame, shown if asked.
void JoinBehind(Device& device, bool show) {
    if (!device.behind) return;
    FinishDrawingBehind();
    device.behind = false;
    device.frame.swap(device.drawing);
    withFrameBehind.erase(std::remove(withFrameBehind.begin(), withFrameBehind.end(), &device),
                          withFrameBehind.end());
    ReleaseAll(device.drawingTextures);
    if (show) PresentToWindow(device);
}

void SettleAll() {
    while (!withFrameBehind.empty()) SettleFrame(*withFrameBehind.back());
}

}  // namespace

bool RecordsDrawing(const Device& device) {
    return device.drawsBehind && device.backend == Backend::Cpu && !device.frame.empty();
}

void RecordFill(Device& device, uint32_t pixel) {
    // What was recorded before is covered.
    device.recordedDraws.clear();
    ReleaseAll(device.recordedTextures);
    device.recordedFill = pixel;
}

void RecordDraws(Device& device, std::vector<QuadDraw>& draws) {
    if (device.recordedDraws.empty()) {
        device.recordedDraws.swap(draws);
    } else {
        device.recordedDraws.insert(device.recordedDraws.end(), draws.begin(), draws.end());
    }
    draws.clear();
}

void HoldForFrame(Device& device, Texture* texture) {
    texture->AddRef();
    device.recordedTextures.push_back(texture);
}

void SettleFrame(Device& device) {
    JoinBehind(device, true);
    TakeWaitingFrame(device);  // the frame may change in place from here
    if (device.recordedFill) {
        std::fill(device.frame.begin(), device.frame.end(), *device.recordedFill);
        device.recordedFill.reset();
    }
    if (!device.recordedDraws.empty()) {
        std::vector<RasterQuad> quads;
        SetUpQuads(device.recordedDraws, device.width, device.height, quads);
        device.recordedDraws.clear();
        DrawQuads(FrameTarget(device), quads.data(), quads.size());
    }
    ReleaseAll(device.recordedTextures);
}

void PresentBehind(Device& device) {
    JoinBehind(device, false);
    if (!device.recordedFill && device.recordedDraws.empty()) {
        PresentToWindow(device);
        return;
    }
    // This frame is drawn into the other buffer: from the one before where it
    // does not fill it all.
    device.drawing.resize(device.frame.size());
    if (!device.recordedFill)
        std::copy(device.frame.begin(), device.frame.end(), device.drawing.begin());
    StartDrawingBehind(RasterTarget{device.drawing.data(), device.width, device.height},
                       device.recordedFill, device.recordedDraws);
    device.recordedFill.reset();
    device.drawingTextures.swap(device.recordedTextures);
    device.behind = true;
    static const bool hooked = [] {
        SetPendingFrameFinisher(SettleAll);
        std::atexit(SettleAll);  // the last frame shows when the program ends
        return true;
    }();
    (void)hooked;
    withFrameBehind.push_back(&device);
    PresentToWindow(device);  // the frame before, while this one is drawn
}

}  // namespace platform
