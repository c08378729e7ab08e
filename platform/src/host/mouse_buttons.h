// Mouse buttons as the host's events report them, between polls of the mouse:
// a click that starts and ends between two polls is still seen by the next
// poll, its release waiting until then. Shared by the hosts with real input.
#pragma once

namespace platform {

// Button 0 left, 1 right, 2 middle, 3 the first extra button; others are ignored.
void SetMouseButton(int button, bool down);
// After a poll of the mouse: releases that came before the poll saw their press now apply.
void MouseButtonsTaken();

}  // namespace platform
