/*
 * Shows a dialog in its own borderless, always-on-top SDL window. Opening it loads one texture per
 * bitmap control, plus the glyph sheet and the advance widths from the platform library's
 * resources, then draws the dialog once. Each redraw clears to a flat background, draws the
 * bitmaps at their own size, puts the text over them and presents. SdlCloseDialog frees the view
 * along with everything it drew with.
 */
#include "host/sdl/sdl_dialog.h"

#include <SDL.h>

#include <array>
#include <optional>

#include "glyph_code.h"
#include "image/image_decode.h"
#include "modules/resources.h"
#include "win32_modules.h"

namespace platform {

// A dialog's own borderless window and what it draws there.
struct DialogView {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    // Indexed like dialog.controls, so a redraw needs the same control list the dialog was opened
    // with.
    std::vector<SDL_Texture*> bitmaps;  // one per control, null for text controls
    SDL_Texture* font = nullptr;
    // The advance width of each glyph code in sheet pixels. Codes with no width byte stay 0.
    std::array<int8_t, 256> widths{};
};

namespace {

// The dialog font: the library's glyph sheet of 16 x 16 cells in the Windows-1251
// layout with one advance byte per code, drawn scaled to the dialog's text size.
constexpr int kFontCell = 32;
constexpr float kFontScale = 0.72f;

using View = DialogView;

SDL_Texture* TextureFrom(SDL_Renderer* renderer, std::span<const uint8_t> bytes) {
    std::optional<DecodedImage> image = bytes.empty() ? std::nullopt : DecodeImage(bytes);
    if (!image) return nullptr;
    SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32,
                                             SDL_TEXTUREACCESS_STATIC, image->width, image->height);
    if (texture == nullptr) return nullptr;
    SDL_UpdateTexture(texture, nullptr, image->rgba.data(), image->width * 4);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

// The scaled advance, one pixel wider for narrow glyphs: a width of 10 gives int(7.2) + 1 = 8, and
// a width of 20 gives int(14.4) = 14.
int PenAdvance(const View& view, int code) {
    int w = view.widths[code];
    return w < kFontCell / 2 ? static_cast<int>(w * kFontScale) + 1
                             : static_cast<int>(w * kFontScale);
}

void DrawText(View& view, const DialogControl& control) {
    if (view.font == nullptr) return;
    // The line's width is measured first so that right-aligned text can start at rect.right minus
    // it. Characters GlyphCode rejects take no space.
    int width = 0;
    for (wchar_t ch : control.text) {
        int code = GlyphCode(ch);
        if (code >= 0) width += PenAdvance(view, code);
    }
    int height = control.rect.bottom - control.rect.top;
    int x = (control.style & 0x1F) == SS_RIGHT ? control.rect.right - width : control.rect.left;
    // The drawn cell is int(32 * 0.72) = 23 pixels and is centred vertically: in a control 30
    // high, the glyphs start 3 below its top.
    int cell = static_cast<int>(kFontCell * kFontScale);
    int y = control.rect.top + (height - cell) / 2;
    SDL_SetTextureColorMod(view.font, 0, 0, 0);
    for (wchar_t ch : control.text) {
        int code = GlyphCode(ch);
        if (code < 0) continue;
        // Code 65 takes the cell in column 1, row 4 of the sheet, at (32, 128).
        SDL_Rect source{code % 16 * kFontCell, code / 16 * kFontCell, kFontCell, kFontCell};
        SDL_Rect target{x, y, cell, cell};
        SDL_RenderCopy(view.renderer, view.font, &source, &target);
        x += PenAdvance(view, code);
    }
}

}  // namespace

DialogView* SdlOpenDialog(const Dialog& dialog, int x, int y) {
    auto* view = new View;
    view->window = SDL_CreateWindow("", x, y, std::max(1, dialog.width), std::max(1, dialog.height),
                                    SDL_WINDOW_BORDERLESS | SDL_WINDOW_ALWAYS_ON_TOP);
    if (view->window) view->renderer = SDL_CreateRenderer(view->window, -1, 0);
    // Without a renderer nothing can be drawn, so the window is destroyed and null is returned.
    if (view->renderer == nullptr) {
        if (view->window) SDL_DestroyWindow(view->window);
        delete view;
        return nullptr;
    }
    for (const DialogControl& control : dialog.controls) {
        view->bitmaps.push_back(
            control.bitmap ? TextureFrom(view->renderer,
                                         ResourceBytes(dialog.module,
                                                       MAKEINTRESOURCEW(control.bitmap), RT_BITMAP))
                           : nullptr);
    }
    HMODULE platformModule = GetModuleHandleW(L"libzolt_platform.so");
    view->font = TextureFrom(view->renderer, ResourceBytes(platformModule, L"DIALOG", L"FONT"));
    std::span<const uint8_t> widths = ResourceBytes(platformModule, L"DIALOGWIDTHS", L"FONT");
    // The width resource holds two bytes per code, and only the first of each pair is used. A
    // short resource leaves the remaining codes at 0.
    for (size_t c = 0; c < 256 && 2 * c < widths.size(); ++c) {
        view->widths[c] = static_cast<int8_t>(widths[2 * c]);
    }
    SdlDrawDialog(view, dialog);
    return view;
}

void SdlDrawDialog(DialogView* view, const Dialog& dialog) {
    SDL_SetRenderDrawColor(view->renderer, 0xF0, 0xF0, 0xF0, 0xFF);
    SDL_RenderClear(view->renderer);
    for (size_t i = 0; i < dialog.controls.size(); ++i) {
        const DialogControl& control = dialog.controls[i];
        if (SDL_Texture* bitmap = view->bitmaps[i]) {
            int w, h;
            SDL_QueryTexture(bitmap, nullptr, nullptr, &w, &h);
            // A bitmap shown at its real size, not fitted to the control.
            SDL_Rect target{control.rect.left, control.rect.top, w, h};
            SDL_RenderCopy(view->renderer, bitmap, nullptr, &target);
        }
    }
    // Text is drawn in a second pass so that it lands over every bitmap.
    for (const DialogControl& control : dialog.controls) {
        if (!control.bitmap) DrawText(*view, control);
    }
    SDL_RenderPresent(view->renderer);
    SDL_PumpEvents();
}

void SdlCloseDialog(DialogView* view) {
    SDL_DestroyRenderer(view->renderer);  // its textures go with it
    SDL_DestroyWindow(view->window);
    delete view;
}

}  // namespace platform
