// SDL's scancodes as DirectInput key codes: every key of a full US keyboard,
// each to a code of its own.
#include <gtest/gtest.h>

#include <SDL.h>

#include <map>

#include "host/sdl/scancodes.h"

namespace {

using platform::DikFromScancode;

// Extended keys sit 128 above a base code: keypad Enter is 28 + 128 = 156 since Return is 28, and
// right Ctrl and right Alt are left Ctrl and left Alt plus 128, 157 and 184.
TEST(Scancodes, KeysAcrossTheBoardMapToTheirSet1Codes) {
    const std::pair<SDL_Scancode, int> keys[] = {
        {SDL_SCANCODE_ESCAPE, 1},
        {SDL_SCANCODE_1, 2},
        {SDL_SCANCODE_0, 11},
        {SDL_SCANCODE_BACKSPACE, 14},
        {SDL_SCANCODE_Q, 16},
        {SDL_SCANCODE_P, 25},
        {SDL_SCANCODE_RETURN, 28},
        {SDL_SCANCODE_LCTRL, 29},
        {SDL_SCANCODE_A, 30},
        {SDL_SCANCODE_L, 38},
        {SDL_SCANCODE_GRAVE, 41},
        {SDL_SCANCODE_LSHIFT, 42},
        {SDL_SCANCODE_BACKSLASH, 43},
        {SDL_SCANCODE_Z, 44},
        {SDL_SCANCODE_M, 50},
        {SDL_SCANCODE_SLASH, 53},
        {SDL_SCANCODE_RSHIFT, 54},
        {SDL_SCANCODE_LALT, 56},
        {SDL_SCANCODE_SPACE, 57},
        {SDL_SCANCODE_CAPSLOCK, 58},
        {SDL_SCANCODE_F1, 59},
        {SDL_SCANCODE_F10, 68},
        {SDL_SCANCODE_NUMLOCKCLEAR, 69},
        {SDL_SCANCODE_KP_7, 71},
        {SDL_SCANCODE_KP_MINUS, 74},
        {SDL_SCANCODE_KP_PLUS, 78},
        {SDL_SCANCODE_KP_0, 82},
        {SDL_SCANCODE_KP_PERIOD, 83},
        {SDL_SCANCODE_F11, 87},
        {SDL_SCANCODE_F12, 88},
        {SDL_SCANCODE_KP_ENTER, 156},
        {SDL_SCANCODE_RCTRL, 157},
        {SDL_SCANCODE_KP_DIVIDE, 181},
        {SDL_SCANCODE_RALT, 184},
        {SDL_SCANCODE_HOME, 199},
        {SDL_SCANCODE_UP, 200},
        {SDL_SCANCODE_PAGEUP, 201},
        {SDL_SCANCODE_LEFT, 203},
        {SDL_SCANCODE_RIGHT, 205},
        {SDL_SCANCODE_END, 207},
        {SDL_SCANCODE_DOWN, 208},
        {SDL_SCANCODE_PAGEDOWN, 209},
        {SDL_SCANCODE_INSERT, 210},
        {SDL_SCANCODE_DELETE, 211},
        {SDL_SCANCODE_LGUI, 219},
        {SDL_SCANCODE_APPLICATION, 221},
    };
    for (auto [scancode, dik] : keys) {
        // The scancode's name in the failure message tells which key gave the wrong code.
        EXPECT_EQ(DikFromScancode(scancode), dik) << SDL_GetScancodeName(scancode);
    }
}

TEST(Scancodes, EveryCodeComesFromOneKeyAndOthersGiveNone) {
    std::map<int, int> keyOfCode;
    // The loop runs one past each end of the scancode range, from -1 to SDL_NUM_SCANCODES
    // inclusive, so values outside it must also give 0, or they would enter the map and change the
    // count.
    for (int scancode = -1; scancode <= SDL_NUM_SCANCODES; ++scancode) {
        int dik = DikFromScancode(scancode);
        if (dik == 0) continue;
        // emplace keeps the first scancode seen for a code, so on a repeat `it` still points at
        // the earlier key and the message names both scancodes.
        auto [it, added] = keyOfCode.emplace(dik, scancode);
        EXPECT_TRUE(added) << "code " << dik << " from scancodes " << it->second << " and "
                           << scancode;
    }
    EXPECT_EQ(keyOfCode.size(), 105u);  // 104 keys of a US board and the 102-key board's extra
    // An unknown scancode, the AC Back key and F24 have no code and must give 0.
    for (SDL_Scancode none : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_AC_BACK, SDL_SCANCODE_F24}) {
        EXPECT_EQ(DikFromScancode(none), 0);
    }
}

}  // namespace
