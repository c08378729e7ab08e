// The page's key codes (KeyboardEvent.code) as DirectInput key codes: the keys
// the README's table names, keys that share a label but not a place, and codes
// that name no key of the keyboard state.
#include <gtest/gtest.h>

#include <string_view>

#include "host/web/key_codes.h"

namespace {

struct Case {
    std::string_view code;
    int dik;
};

TEST(WebKeyCodes, EachKeyByItsPlace) {
    const Case cases[] = {
        {"Escape", 1},         {"Digit1", 2},       {"Digit0", 11},
        {"Minus", 12},         {"Backspace", 14},   {"Tab", 15},
        {"KeyQ", 16},          {"KeyW", 17},        {"KeyP", 25},
        {"Enter", 28},         {"ControlLeft", 29}, {"KeyA", 30},
        {"KeyD", 32},          {"KeyL", 38},        {"ShiftLeft", 42},
        {"KeyZ", 44},          {"KeyM", 50},        {"ShiftRight", 54},
        {"AltLeft", 56},       {"Space", 57},       {"F1", 59},
        {"F10", 68},           {"F11", 87},         {"F12", 88},
        {"Numpad0", 82},       {"Numpad7", 71},     {"NumpadEnter", 156},
        {"IntlBackslash", 86}, {"ArrowUp", 200},    {"ArrowLeft", 203},
        {"ArrowRight", 205},   {"ArrowDown", 208},  {"ControlRight", 157},
        {"AltRight", 184},     {"Delete", 211},     {"MetaLeft", 219},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(platform::DikFromKeyCode(c.code), c.dik) << c.code;
    }
}

TEST(WebKeyCodes, CodesOfNoKeyGiveZero) {
    for (std::string_view code : {"", "Unidentified", "keyw", "KeyW ", "MediaPlayPause", "Fn"}) {
        EXPECT_EQ(platform::DikFromKeyCode(code), 0) << code;
    }
}

}  // namespace
