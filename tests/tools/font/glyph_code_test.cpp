// The glyph codes that the engine's text, the dialogs and the font preview
// draw by: each character finds the cell the font generator drew it in.
#include <gtest/gtest.h>

#include "cp1251.h"
#include "glyph_code.h"

namespace {

TEST(GlyphCode, GivesTheCodePageByteOrNone) {
    const struct {
        wchar_t ch;
        int32_t code;
    } cases[] = {
        {L'A', 'A'},         {L'~', 126},
        {L'\u00A9', 0xA9},  // ©, in Latin-1 and in the code page alike
        {L'\u0410', 192},   // А
        {L'\u0416', 198},   // Ж
        {L'\u044F', 255},   // я
        {L'\u0401', 168},   // Ё
        {L'\u0451', 184},   // ё
        {L'\u0100', -1},    // Ā
        {L'\u0450', -1},    // ѐ, just past я
        {L'\u2116', -1},    // №
        {L'\U0001F600', -1}, {static_cast<wchar_t>(-1), -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(GlyphCode(c.ch), c.code) << "U+" << std::hex << static_cast<uint32_t>(c.ch);
    }
}

// Every letter of the alphabet and every ASCII sign comes back to the cell the
// generator put it in.
TEST(GlyphCode, FindsTheGeneratorsCellOfEveryLetterAndSign) {
    std::vector<int> codes;
    for (int code = 0x20; code < 0x7F; ++code) codes.push_back(code);
    for (int code = 0xC0; code <= 0xFF; ++code) codes.push_back(code);
    codes.push_back(0xA8);  // Ё
    codes.push_back(0xB8);  // ё
    for (int code : codes) {
        const char32_t ch = Cp1251ToUnicode(static_cast<uint8_t>(code));
        EXPECT_EQ(GlyphCode(static_cast<wchar_t>(ch)), code) << "code " << code;
    }
}

}  // namespace
