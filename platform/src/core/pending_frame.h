// A frame the device still draws behind the program (a page's canvas, see
// d3d9/frame_behind.h) is finished and shown where the program waits anyway:
// before a sleep. The device says how; until then there is nothing to do.
#pragma once

namespace platform {

void SetPendingFrameFinisher(void (*finish)());
void FinishPendingFrame();

}  // namespace platform
