// Warnings of the platform and the program's debug output: one line each on
// standard error, "zolt: TEXT", unless ZOLT_LOG=off.
#pragma once

#include <string>

namespace platform {

void Warn(const std::string& text);

}  // namespace platform
