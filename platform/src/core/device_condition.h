// What the graphics device reports about itself (TestCooperativeLevel). Scripted
// input and the host's renderer resets change it; a successful reset returns
// it to Ok.
#pragma once

namespace platform {

enum class DeviceCondition { Ok, Lost, NotReset, DriverError };

DeviceCondition GetDeviceCondition();
void SetDeviceCondition(DeviceCondition condition);
// The condition as the host or the script reports it, from outside the
// program; recorded, under ZOLT_RECORD, for the next tick.
void ReportDeviceCondition(DeviceCondition value);

// The host's renderer was reset and lost its pictures: the device must be
// reset, and a reset makes the pictures again.
void ReportRendererReset();
// How many renderer resets have been reported.
unsigned RendererResets();

}  // namespace platform
