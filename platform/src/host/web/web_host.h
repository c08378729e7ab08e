// What the web host's files share: the page has one canvas, the real window of
// the program's first top-level window.
#pragma once

#include "host/host.h"

namespace platform {

// Starts turning the page's keyboard, mouse and focus events into input; once.
void WebWatchInput();
// Marks down (0x80) the keys the page holds down.
void WebAddKeysDown(uint8_t keys[256]);
// The pointer over the canvas, in its pixels; unchanged before it first moves there.
void WebCursorInWindow(const Window& window, POINT& cursor);

}  // namespace platform
