// The glyph code of a character: its byte in the Windows-1251 code page, which
// is also its cell in the 16 x 16 glyph sheets of the bitmap fonts. The
// engine's text, the platform's dialogs and the font preview all draw by it.
#pragma once

#include <cstdint>

// Characters up to U+00FF keep their value, А to я move down by 848, and Ё and
// ё sit apart from the rest of the alphabet; -1 when there is no code.
constexpr int32_t GlyphCode(wchar_t ch) {
    if (ch == L'\u0401') return 168;
    if (ch == L'\u0451') return 184;
    int64_t code = ch <= 255 ? int64_t{ch} : int64_t{ch} - 848;
    return code >= 0 && code <= 255 ? static_cast<int32_t>(code) : -1;
}
