// Frame capture (ZOLT_CAPTURE): presented frames written as PNG files named by tick.
#pragma once

#include <cstdint>

namespace platform {

struct Device;

bool CaptureWanted(uint64_t tick);
// Reads the presented frame from the device and writes or keeps it, as the
// settings ask.
void CaptureFrame(Device& device, uint64_t tick);
// Writes the kept last frame, if there is one not written yet.
void CaptureFlush();

}  // namespace platform
