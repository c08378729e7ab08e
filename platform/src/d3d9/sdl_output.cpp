/*
 * Opens a window's output on SDL and puts each presented frame on screen, either through SDL's
 * renderer or by copying the CPU frame to the window surface. OpenWindowOutput picks the backend
 * once. With the GPU backend, clears, read-backs and texture pictures go through device.renderer,
 * and presenting calls SDL_RenderPresent. With the CPU backend, device.frame holds ARGB pixels
 * that PutFrameOnWindow converts into the window surface. With vsync on, PresentToWindow also
 * paces frames, keeping the next deadline in device.nextRefresh. A picture made on another
 * device's renderer is listed in that device's adopted list, so refreshing and destroying pictures
 * walk both lists.
 */
#include "d3d9/window_output.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <thread>
#include <string>

#include "core/settings.h"
#include "core/trace.h"
#include "host/sdl/sdl_host.h"

namespace platform {
namespace {

// Premultiplied colour laid over the target: what the CPU renderer does.
SDL_BlendMode PremultipliedOver() {
    // Colour and alpha both add the source at full weight to the target scaled by one minus source
    // alpha. For an already premultiplied source with alpha 128, about half of what lies beneath
    // stays.
    return SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                      SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                      SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
}

// OpenGL drivers that draw on the processor are no faster than our renderer.
bool DrawsOnProcessor(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    // A renderer whose info cannot be read counts as drawing on the processor, so Auto falls back
    // to the CPU backend.
    if (SDL_GetRendererInfo(renderer, &info) != 0) return true;
    if (!(info.flags & SDL_RENDERER_ACCELERATED) || std::strcmp(info.name, "software") == 0) {
        return true;
    }
    // Only OpenGL renderers are asked for their driver's name; any other accelerated renderer
    // counts as a GPU.
    if (std::strncmp(info.name, "opengl", 6) != 0) return false;
    using GetString = const unsigned char* (*)(unsigned);
    // glGetString is fetched through SDL rather than linked; kGlRenderer asks it for the driver's
    // renderer string.
    auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned kGlRenderer = 0x1F01;
    const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
    // With no glGetString or no name, the driver cannot be judged and is taken as drawing on the
    // processor.
    if (name == nullptr) return true;
    const std::string gl(reinterpret_cast<const char*>(name));
    // A renderer string containing any of these software rasteriser names sends Auto back to the
    // CPU renderer.
    for (const char* software : {"llvmpipe", "softpipe", "swrast"}) {
        if (gl.find(software) != std::string::npos) return true;
    }
    return false;
}

}  // namespace

bool OpenWindowOutput(Device& device, NativeWindow* native) {
    SDL_Window* window = SdlWindowOf(native);
    const RendererSetting setting = GetSettings().renderer;
    // Cpu skips SDL's renderer entirely; Gpu and Auto first try an accelerated one, with vsync
    // when it is set.
    if (setting != RendererSetting::Cpu) {
        const Uint32 vsync = GetSettings().vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
        SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsync);
        // Only Gpu retries without the accelerated flag, accepting whatever renderer SDL gives;
        // Auto goes to the CPU backend instead.
        if (renderer == nullptr && setting == RendererSetting::Gpu) {
            renderer = SDL_CreateRenderer(window, -1, vsync);
        }
        // Auto drops a renderer that draws on the processor, since the CPU renderer is no slower.
        if (renderer && setting == RendererSetting::Auto && DrawsOnProcessor(renderer)) {
            SDL_DestroyRenderer(renderer);
            renderer = nullptr;
        }
        if (renderer) {
            // Blending is off for draw calls, so ClearOnRenderer's filled rectangles replace
            // pixels instead of mixing with them.
            SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
            device.renderer = renderer;
            device.backend = Backend::Gpu;
            if (TraceEnabled()) {
                SDL_RendererInfo info;
                SDL_GetRendererInfo(renderer, &info);
                Trace(std::string("renderer gpu ") + info.name);
            }
            return true;
        }
    }
    // The frame goes straight to the window's pixels (shared memory on X11),
    // not through another renderer.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    device.native = window;
    device.backend = Backend::Cpu;
    // The frame starts as opaque black: width times height ARGB pixels, with the product taken in
    // size_t so it cannot overflow int.
    device.frame.assign(size_t(device.width) * size_t(device.height), 0xFF000000u);
    Trace("renderer cpu");
    return true;
}

void CloseWindowOutput(Device& device) {
    // Only the GPU backend owns a renderer; the CPU frame stays in device.frame.
    if (device.renderer) SDL_DestroyRenderer(device.renderer);
    device.renderer = nullptr;
    device.native = nullptr;
}

namespace {

// The CPU frame has no display refresh to wait for: with vsync on, frames are
// paced to the display's refresh rate (60 Hz when it does not say).
void WaitForRefresh(Device& device, SDL_Window* window) {
    SDL_DisplayMode mode;
    const int display = SDL_GetWindowDisplayIndex(window);
    // The rate is read on every call, so moving the window to another display changes the pacing.
    // A failed query or a rate of zero gives 60 Hz.
    const int hertz =
        display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0
            ? mode.refresh_rate
            : 60;
    using Clock = std::chrono::steady_clock;
    // The period is in nanoseconds: at 60 Hz, 1'000'000'000 / 60 = 16'666'666, about 16.7 ms.
    const int64_t period = 1'000'000'000 / hertz;
    const int64_t now =
        std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now().time_since_epoch())
            .count();
    // When the call is early, it sleeps until the deadline and moves the deadline one period on,
    // which keeps the cadence steady. For example, with the deadline at 100 ms and now at 95 ms,
    // it sleeps 5 ms and the next deadline is about 116.7 ms.
    if (device.nextRefresh > now) {
        std::this_thread::sleep_for(std::chrono::nanoseconds(device.nextRefresh - now));
        device.nextRefresh += period;
    } else {
        device.nextRefresh = now + period;  // late, or the first frame: from now on
    }
}

void PutFrameOnWindow(Device& device) {
    if (device.backend == Backend::Gpu) {
        SDL_RenderPresent(device.renderer);
        return;
    }
    // The CPU backend shows nothing when it has no window or no frame yet.
    if (device.native == nullptr || device.frame.empty()) return;
    SDL_Surface* surface = SDL_GetWindowSurface(device.native);
    // A window whose surface cannot be had skips this frame.
    if (surface == nullptr) return;
    // One copy a frame: rows as they are when the formats agree, converted otherwise.
    const int width = std::min(device.width, surface->w),
              height = std::min(device.height, surface->h);
    // Only the overlap of frame and surface is copied, so a resized window gets the frame's
    // top-left part. The source pitch is the frame's full row, width times 4 bytes.
    SDL_ConvertPixels(width, height, SDL_PIXELFORMAT_ARGB8888, device.frame.data(),
                      device.width * 4, surface->format->format, surface->pixels, surface->pitch);
    SDL_UpdateWindowSurface(device.native);
}

}  // namespace

void PresentToWindow(Device& device) {
    // The GPU backend finds the window through its renderer, the CPU backend directly.
    SDL_Window* window =
        device.backend == Backend::Gpu ? SDL_RenderGetWindow(device.renderer) : device.native;
    // A closed output makes presenting a no-op, and that includes the pacing.
    if (window == nullptr) return;
    PutFrameOnWindow(device);
    // SDL's renderer waits for the refresh itself where the driver can; the
    // pacing only holds back frames that come sooner.
    if (GetSettings().vsync) WaitForRefresh(device, window);
}

void TakeWaitingFrame(Device&) {}  // a window here takes every frame at once

void ClearOnRenderer(Device& device, DWORD count, const D3DRECT* rects, D3DCOLOR colour) {
    SDL_Renderer* renderer = device.renderer;
    // Only red, green and blue come from the 0xAARRGGBB colour, and alpha is forced opaque:
    // 0x80FF8000 clears to (255, 128, 0, 255).
    SDL_SetRenderDrawColor(renderer, (colour >> 16) & 0xFF, (colour >> 8) & 0xFF, colour & 0xFF,
                           0xFF);
    // No count or no rectangles means the whole target is cleared.
    if (count == 0 || rects == nullptr) {
        SDL_RenderClear(renderer);
        return;
    }
    for (DWORD i = 0; i < count; ++i) {
        // The given rectangles are corner pairs while SDL's are origin and size, so width is x2 -
        // x1. Empty or inverted ones are skipped.
        SDL_Rect r{rects[i].x1, rects[i].y1, rects[i].x2 - rects[i].x1, rects[i].y2 - rects[i].y1};
        if (r.w > 0 && r.h > 0) SDL_RenderFillRect(renderer, &r);
    }
}

bool ReadRenderer(Device& device, std::vector<uint8_t>& rgba) {
    // The buffer is sized and zeroed first, so even on failure the caller gets width * height * 4
    // bytes.
    rgba.assign(size_t(device.width) * size_t(device.height) * 4, 0);
    SDL_Rect all{0, 0, device.width, device.height};
    // RGBA32 lays bytes out as R, G, B, A in memory on any host.
    return SDL_RenderReadPixels(device.renderer, &all, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                                device.width * 4) == 0;
}

bool CreateRendererPicture(Device& device, Texture& texture) {
    // The texels are premultiplied 0xAARRGGBB, as the CPU renderer keeps them.
    SDL_Texture* picture =
        SDL_CreateTexture(device.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                          texture.width, texture.height);
    // On failure texture.picture is left as it was, and false reaches PictureOn.
    if (picture == nullptr) return false;
    // Only the top level is uploaded, with rows width * 4 bytes apart.
    SDL_UpdateTexture(picture, nullptr, texture.levels.levels[0].texels.data(), texture.width * 4);
    texture.picture = picture;
    return true;
}

void RefreshRendererPictures(Device& device) {
    // The device's own textures and those adopted from an earlier device can both have pictures on
    // this renderer.
    for (const auto* list : {&device.textures, &device.adopted}) {
        for (Texture* texture : *list) {
            // Pictures made on another renderer are not this one's to update.
            if (texture->picture == nullptr || texture->pictureDevice != &device) continue;
            SDL_UpdateTexture(texture->picture, nullptr, texture->levels.levels[0].texels.data(),
                              texture->width * 4);
        }
    }
}

void SetPictureBlending(Texture& texture, bool blend) {
    // The blend mode is stored on the SDL texture, so it holds for every later draw with it until
    // it is set again.
    SDL_SetTextureBlendMode(texture.picture, blend ? PremultipliedOver() : SDL_BLENDMODE_NONE);
}

void DestroyRendererPicture(Texture& texture) {
    if (texture.picture) SDL_DestroyTexture(texture.picture);
    texture.picture = nullptr;
    // A picture made on a device other than the owner was put in that device's adopted list by
    // PictureOn, and it must leave that list before the texture goes.
    if (texture.pictureDevice && texture.pictureDevice != texture.device) {
        auto& adopted = texture.pictureDevice->adopted;
        adopted.erase(std::remove(adopted.begin(), adopted.end(), &texture), adopted.end());
    }
    texture.pictureDevice = nullptr;
}

}  // namespace platform
