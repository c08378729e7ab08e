#include "core/trace.h"

#include "core/line_file.h"
#include "core/settings.h"

namespace platform {
namespace {

LineFile& Output() {
    static LineFile output("ZOLT_TRACE", GetSettings().traceFile);
    return output;
}

// Open the trace as the library loads, so an unwritable file stops the program at start.
[[maybe_unused]] LineFile& kLoadTimeTrace = Output();

}  // namespace

bool TraceEnabled() {
    return Output().IsOpen();
}

void Trace(const std::string& line) {
    Output().Write(line);
}

}  // namespace platform
