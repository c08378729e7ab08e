// The recording (ZOLT_RECORD) of what the input devices' polls return, as the
// script lines that make a replay's polls return the same: keys and buttons as
// they go down and up, the mouse's movement and wheel, the cursor as it moves.
// Each goes to the tick of the poll, and is applied in a replay before it.
#pragma once

#include "dinput.h"

namespace platform {

void RecordKeys(const BYTE keys[256]);
void RecordMouse(const DIMOUSESTATE& state);
void RecordCursor(POINT cursor);

}  // namespace platform
