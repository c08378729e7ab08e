// The platform's own way to a module's compiled-in resource.
#pragma once

#include <cstdint>
#include <span>

#include "win32_modules.h"

namespace platform {

// The bytes of the resource of that name and type in module (null: the
// executable), as FindResourceW finds it; empty when there is none. They live
// as long as the module.
std::span<const uint8_t> ResourceBytes(HMODULE module, LPCWSTR name, LPCWSTR type);

}  // namespace platform
