#include "core/recording.h"

#include <cstdlib>

#include "core/clock.h"
#include "core/line_file.h"
#include "core/settings.h"

namespace platform {
namespace {

// Never destroyed: the program may read its clocks while it exits. The last
// line, at exit, "TICK end", says after which tick the run ended.
struct RecordFile {
    LineFile file{"ZOLT_RECORD", GetSettings().recordFile};
    bool ended = false;
};

RecordFile& Output() {
    static RecordFile* output = [] {
        auto* made = new RecordFile;
        if (made->file.IsOpen()) {
            made->file.Write(
                "# zolt recording: replay it with ZOLT_CLOCK=replay ZOLT_INPUT=<this file>");
            std::atexit([] {
                Record(CurrentTick(), "end");
                Output().ended = true;
            });
        }
        return made;
    }();
    return *output;
}

// Open the recording as the library loads, so an unwritable file stops the program at start.
[[maybe_unused]] RecordFile& kLoadTimeRecording = Output();

}  // namespace

bool Recording() {
    return Output().file.IsOpen() && !Output().ended;
}

void Record(uint64_t tick, const std::string& event) {
    if (Recording()) Output().file.Write(std::to_string(tick) + " " + event);
}

}  // namespace platform
