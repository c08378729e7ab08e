#include "core/trace.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "core/output_path.h"
#include "core/settings.h"

namespace platform {
namespace {

struct TraceFile {
    std::FILE* file = nullptr;
    bool owned = false;
    std::mutex lock;

    TraceFile() {
        const std::string& name = GetSettings().traceFile;
        if (name.empty()) return;
        if (name == "-") {
            file = stderr;
            return;
        }
        file = std::fopen(name.c_str(), "w");
        if (!file) StopForUnwritable("ZOLT_TRACE", name, std::strerror(errno));
        owned = true;
    }
    ~TraceFile() {
        if (owned && file) std::fclose(file);
    }
};

TraceFile& Output() {
    static TraceFile output;
    return output;
}

// Open the trace as the library loads, so an unwritable file stops the program at start.
[[maybe_unused]] TraceFile& kLoadTimeTrace = Output();

}  // namespace

bool TraceEnabled() {
    return Output().file != nullptr;
}

void Trace(const std::string& line) {
    TraceFile& out = Output();
    std::unique_lock<std::mutex> guard(out.lock);
    if (!out.file) return;
    std::fputs(line.c_str(), out.file);
    std::fputc('\n', out.file);
    const bool failed = std::fflush(out.file) != 0 || std::ferror(out.file);
    if (failed && out.owned) {
        // A trace that cannot be written (a full disk, /dev/full) stops the
        // program rather than losing lines without a word.
        const int error = errno;
        std::fclose(out.file);
        out.file = nullptr;
        guard.unlock();
        StopForUnwritable("ZOLT_TRACE", GetSettings().traceFile, std::strerror(error));
    }
}

}  // namespace platform
