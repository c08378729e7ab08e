// ZOLT_RECORD: a run written down as it goes, as a ZOLT_INPUT script with clock
// readings, so ZOLT_CLOCK=replay can play it again. What the program read from
// outside is recorded by the modules that hand it over (the clock, the input
// devices, the host's focus and close) through these calls.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

bool Recording();
// Writes "TICK EVENT".
void Record(uint64_t tick, const std::string& event);

}  // namespace platform
