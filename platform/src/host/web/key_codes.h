// The browser's key codes (KeyboardEvent.code, the key's place on the
// keyboard, whatever the layout) as DirectInput key codes.
#pragma once

#include <string_view>

#include "dinput.h"

namespace platform {

// The key code of a KeyboardEvent.code, or 0 for a key the keyboard state does not name.
BYTE DikFromKeyCode(std::string_view code);

}  // namespace platform
