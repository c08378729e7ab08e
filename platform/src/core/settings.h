// The platform's settings, read from ZOLT_* environment variables once, when
// the platform library loads. A setting that cannot be read stops the program
// there with a message naming the variable.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "core/script.h"

namespace platform {

enum class VideoSetting { Auto, Window, Headless };
enum class AudioSetting { Auto, Device, Null, Wav };
enum class RendererSetting { Auto, Cpu, Gpu };
// Real: the system's clocks. Fixed: a clock moved by ticks and sleeps. Replay:
// the clock readings of the ZOLT_INPUT recording.
enum class ClockSetting { Real, Fixed, Replay };

// The calendar time a fixed clock starts from unless ZOLT_EPOCH says otherwise:
// 2000-01-01 00:00:00 UTC.
constexpr int64_t kDefaultEpoch = 946684800;
// The last second ZOLT_EPOCH takes: the end of the year 9999.
constexpr int64_t kLastEpoch = 253402300799;

struct Settings {
    VideoSetting video = VideoSetting::Auto;
    int screenWidth = 1920;  // what the headless host reports
    int screenHeight = 1080;
    bool deviceNone = false;  // graphics device creation fails
    ClockSetting clock = ClockSetting::Real;
    uint32_t clockStep = 0;          // fixed clock: ms added at the start of every tick
    uint32_t clockStart = 0;         // fixed clock: the reading at load
    int64_t epoch = kDefaultEpoch;   // fixed clock: the calendar time at load, seconds since 1970
    std::optional<uint64_t> frames;  // close the window after this tick
    std::string inputFile;
    Script script;  // the parsed ZOLT_INPUT file
    std::string recordFile;  // ZOLT_RECORD: where the run is recorded
    std::string captureDir;
    std::vector<uint64_t> captureTicks;  // empty: the last frame presented
    AudioSetting audio = AudioSetting::Auto;
    std::string audioFile;                             // for wav:FILE
    std::string traceFile;                             // "-" for standard error
    RendererSetting renderer = RendererSetting::Auto;  // who draws in a window
    bool vsync = false;    // presentation in a window waits for the display's refresh
    bool warnings = true;  // ZOLT_LOG=warn: warnings go to standard error; off: they do not
};

using EnvLookup = std::function<const char*(const char* name)>;

// Reads every setting through lookup. Returns the message for the first
// setting that cannot be read, or nothing when all are fine.
std::optional<std::string> ReadSettings(const EnvLookup& lookup, Settings& settings);

// The process's settings, read from the environment on first use (the library
// makes that first use when it loads). Exits with status 2 on a bad setting.
const Settings& GetSettings();

}  // namespace platform
