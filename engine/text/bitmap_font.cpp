/*
 * Loads a bitmap font into the engine's global font, queues lines of text during a frame, and
 * draws them in one sprite batch. TextIni must run first, because QueueText drops text until the
 * font is marked ready. RenderText then walks the queue and maps each character to its cell in the
 * 16 x 16 sheet through GlyphCode. It empties the queue whether or not anything was drawn.
 */
#include "text/bitmap_font.h"

#include <cstdio>
#include <glyph_code.h>
#include <wcrt.h>

#include "core/engine_state.h"
#include "core/numbers.h"
#include "resources/file_search.h"
#include "resources/missing_names.h"
#include "zolt.h"

void LoadGlyphWidths(BitmapFont& font, const wchar_t* path) {
    // Zero-filled, so a short or unreadable file leaves the missing widths at 0; a 10-byte file
    // sets codes 0 to 4 and leaves the rest at 0.
    uint8_t bytes[512] = {};
    if (std::FILE* file = _wfopen(path, L"rb")) {
        std::fread(bytes, 1, sizeof bytes, file);
        std::fclose(file);
    } else {
        ReportMissing(path, L"cannot be read in " + CurrentFolderName());
    }
    // Only the first byte of each pair is used, read as signed: a byte of 0xF0 becomes width -16.
    for (int c = 0; c < 256; ++c) font.glyphWidths[c] = static_cast<int8_t>(bytes[2 * c]);
}

void TextIni(const wchar_t* textureFile, const wchar_t* metricsFile, int size) {
    BitmapFont& font = engine.font;
    font.cellSize = size;
    // A second set-up lets go of what the first one made.
    if (font.sprite) font.sprite->Release();
    if (font.texture) font.texture->Release();
    font.sprite = nullptr;
    font.texture = nullptr;
    D3DXCreateSprite(engine.device, &font.sprite);
    std::optional<std::wstring> path = FindResourceFile(textureFile);
    if (D3DXCreateTextureFromFileW(engine.device, path ? path->c_str() : nullptr, &font.texture) !=
        0) {
        ReportMissing(textureFile, path);
    }
    LoadGlyphWidths(font, metricsFile);
    // Set even when the texture failed to load, so Print queues text from then on in either case.
    font.ready = true;
}

void QueueText(BitmapFont& font, const wchar_t* text, int32_t x, int32_t y, float scale,
               D3DCOLOR color) {
    if (!font.ready || text == nullptr) return;
    font.commands.push_back(TextCommand{x, y, scale, color, text});
}

void Print(const wchar_t* text, int x, int y, float scale, unsigned long color) {
    QueueText(engine.font, text, x, y, scale, static_cast<D3DCOLOR>(color));
}

void RenderText(BitmapFont& font) {
    ID3DXSprite* sprite = font.sprite;
    if (!font.commands.empty() && sprite) {
        sprite->Begin(D3DXSPRITE_ALPHABLEND);
        const int32_t cell = font.cellSize;
        for (const TextCommand& command : font.commands) {
            // A scaled line is drawn in two passes over the same positions; a scale of exactly 1
            // gets one pass.
            int passes = command.scale == 1.0f ? 1 : 2;
            D3DXVECTOR2 scaling{command.scale, command.scale};
            for (int pass = 0; pass < passes; ++pass) {
                int64_t pen = 0;
                for (wchar_t ch : command.text) {
                    int32_t code = GlyphCode(ch);
                    if (code < 0) continue;  // no glyph: nothing drawn, the pen stays
                    int32_t column = code % 16, row = code / 16;
                    // With cell 32, code 65 is column 1, row 4, giving the source (32, 128) to
                    // (64, 160).
                    RECT source{column * cell, row * cell, (column + 1) * cell, (row + 1) * cell};
                    D3DXVECTOR2 at{static_cast<float>(command.x + pen),
                                   static_cast<float>(command.y)};
                    D3DXMatrixTransformation2D(&font.glyphTransform, nullptr, 0, &scaling, nullptr,
                                               0, &at);
                    sprite->SetTransform(&font.glyphTransform);
                    sprite->Draw(font.texture, &source, nullptr, nullptr, command.color);
                    int32_t w = font.glyphWidths[code];
                    float advance = command.scale * static_cast<float>(w);
                    // Glyphs narrower than half a cell get 2 extra pixels: with cell 32 and scale
                    // 1, width 10 advances 12 and width 20 advances 20.
                    pen += TruncateToInt32(w < cell / 2 ? advance + 2 : advance);
                }
            }
        }
        sprite->End();
    }
    // Cleared even without a sprite, so queued lines never carry into the next frame.
    font.commands.clear();
}

void TearDownFont(BitmapFont& font) {
    // Only the queue is emptied; the sprite and texture are left as they are.
    font.commands = {};
}
