/*
 * Writes each warning as one "zolt: TEXT" line on standard error, unless the settings turn
 * warnings off.
 */
#include "core/warning.h"

#include <cstdio>

#include "core/settings.h"

namespace platform {

void Warn(const std::string& text) {
    if (!GetSettings().warnings) return;
    std::fprintf(stderr, "zolt: %s\n", text.c_str());
}

}  // namespace platform
