/*
 * Reads the ZOLT_ environment settings into a Settings value. Each name in kReaders has a reader
 * that parses the text, fills its fields and returns a message when the value is bad. ReadSettings
 * runs the readers in table order, stops at the first error, then fills in what the replay clock
 * implies. GetSettings does this once from the real environment and ends the program with status 2
 * on an error. Output settings check their paths while they are read, so an unwritable path fails
 * at start just as a malformed value does.
 */
#include "core/settings.h"

#include "core/output_path.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string_view>

namespace platform {
namespace {

// The whole text must be the number. Empty text, trailing characters, a leading '+' or space, and
// a value too large for T all fail.
template <typename T>
bool ParseNumber(std::string_view text, T& value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// For example, Bad("ZOLT_VSYNC", "yes", "'on' or 'off'") gives "ZOLT_VSYNC: expected 'on' or
// 'off', got 'yes'".
std::string Bad(const char* name, const std::string& value, const char* expected) {
    return std::string(name) + ": expected " + expected + ", got '" + value + "'";
}

std::optional<std::string> ReadVideo(const std::string& v, Settings& s) {
    if (v == "window")
        s.video = VideoSetting::Window;
    else if (v == "headless")
        s.video = VideoSetting::Headless;
    else
        return Bad("ZOLT_VIDEO", v, "'window' or 'headless'");
    return std::nullopt;
}

std::optional<std::string> ReadScreen(const std::string& v, Settings& s) {
    // The first 'x' splits the width from the height: '1920x1080' gives 1920 and 1080. '1920x'
    // leaves an empty part and fails, and '-5x10' parses but fails the range check.
    size_t x = v.find('x');
    int w, h;
    if (x == std::string::npos || !ParseNumber(std::string_view(v).substr(0, x), w) ||
        !ParseNumber(std::string_view(v).substr(x + 1), h) || w < 1 || h < 1 || w > 65535 ||
        h > 65535) {
        return Bad("ZOLT_SCREEN", v, "WxH with sizes from 1 to 65535, such as 1920x1080");
    }
    s.screenWidth = w;
    s.screenHeight = h;
    return std::nullopt;
}

std::optional<std::string> ReadDevice(const std::string& v, Settings& s) {
    if (v != "none") return Bad("ZOLT_DEVICE", v, "'none'");
    s.deviceNone = true;
    return std::nullopt;
}

std::optional<std::string> ReadClock(const std::string& v, Settings& s) {
    // 'real' leaves the clock fields of s as they are.
    if (v == "real") return std::nullopt;
    if (v == "replay") {
        s.clock = ClockSetting::Replay;
        return std::nullopt;
    }
    const char* expected = "'real', 'fixed:STEP', 'fixed:STEP:START' (milliseconds) or 'replay'";
    std::string_view rest(v);
    if (rest.substr(0, 6) != "fixed:") return Bad("ZOLT_CLOCK", v, expected);
    rest.remove_prefix(6);
    // Without a second colon, START stays 0: 'fixed:16' gives step 16 and start 0, while
    // 'fixed:16:1000' gives start 1000. 'fixed:16:1:2' fails, because '1:2' is not a number.
    size_t colon = rest.find(':');
    // Unsigned 32-bit, so a minus sign or a value above UINT32_MAX fails to parse.
    uint32_t step, start = 0;
    if (!ParseNumber(rest.substr(0, colon), step) ||
        (colon != std::string_view::npos && !ParseNumber(rest.substr(colon + 1), start))) {
        return Bad("ZOLT_CLOCK", v, expected);
    }
    s.clock = ClockSetting::Fixed;
    s.clockStep = step;
    s.clockStart = start;
    return std::nullopt;
}

std::optional<std::string> ReadEpoch(const std::string& v, Settings& s) {
    int64_t seconds;
    // A minus sign parses into int64_t, so the explicit range check is what refuses negative
    // seconds.
    if (!ParseNumber(std::string_view(v), seconds) || seconds < 0 || seconds > kLastEpoch) {
        return Bad("ZOLT_EPOCH", v, "seconds since 1970-01-01 UTC, up to the year 9999");
    }
    s.epoch = seconds;
    return std::nullopt;
}

std::optional<std::string> ReadFrames(const std::string& v, Settings& s) {
    uint64_t n;
    if (!ParseNumber(std::string_view(v), n) || n < 1) {
        return Bad("ZOLT_FRAMES", v, "a number of ticks, 1 or more");
    }
    s.frames = n;
    return std::nullopt;
}

std::string Unwritable(const char* name, const std::string& path, const std::string& why) {
    return std::string(name) + ": cannot write '" + path + "': " + why;
}

std::optional<std::string> ReadInput(const std::string& v, Settings& s) {
    std::error_code error;
    // The whole file is read in binary mode, so ParseScript sees its bytes unchanged.
    std::ifstream in(v, std::ios::binary);
    // A folder opens as a file but reads as nothing: it is no script.
    if (!in || std::filesystem::is_directory(v, error)) {
        return "ZOLT_INPUT: cannot read the script file '" + v + "'";
    }
    std::ostringstream text;
    text << in.rdbuf();
    // The file name also names the script in ParseScript's NAME:LINE messages.
    s.inputFile = v;
    if (auto error = ParseScript(text.str(), v, s.script)) return "ZOLT_INPUT: " + *error;
    return std::nullopt;
}

std::optional<std::string> ReadCapture(const std::string& v, Settings& s) {
    if (v.empty()) return Bad("ZOLT_CAPTURE", v, "a folder");
    if (auto why = PrepareOutputFolder(v)) return Unwritable("ZOLT_CAPTURE", v, *why);
    s.captureDir = v;
    return std::nullopt;
}

// Each comma-separated field must be a tick of 1 or more: '1,30' gives 1 and 30. '1,,30' or a
// trailing comma leaves an empty field and fails. Ticks are appended in the order given, and
// duplicates are kept.
std::optional<std::string> ReadCaptureFrames(const std::string& v, Settings& s) {
    std::string_view rest(v);
    while (true) {
        size_t comma = rest.find(',');
        uint64_t tick;
        if (!ParseNumber(rest.substr(0, comma), tick) || tick < 1) {
            return Bad("ZOLT_CAPTURE_FRAMES", v, "tick numbers separated by commas, such as 1,30");
        }
        s.captureTicks.push_back(tick);
        if (comma == std::string_view::npos) break;
        rest.remove_prefix(comma + 1);
    }
    return std::nullopt;
}

std::optional<std::string> ReadAudio(const std::string& v, Settings& s) {
    if (v == "device")
        s.audio = AudioSetting::Device;
    else if (v == "null")
        s.audio = AudioSetting::Null;
    else if (v.size() > 4 && v.compare(0, 4, "wav:") == 0) {
        s.audio = AudioSetting::Wav;
        s.audioFile = v.substr(4);
        if (auto why = PrepareOutputFile(s.audioFile)) {
            return Unwritable("ZOLT_AUDIO", s.audioFile, *why);
        }
    } else {
        return Bad("ZOLT_AUDIO", v, "'device', 'null' or 'wav:FILE'");
    }
    return std::nullopt;
}

std::optional<std::string> ReadTrace(const std::string& v, Settings& s) {
    if (v.empty()) return Bad("ZOLT_TRACE", v, "a file, or '-' for standard error");
    // '-' means standard error, so there is no file to check.
    if (v != "-") {
        if (auto why = PrepareOutputFile(v)) return Unwritable("ZOLT_TRACE", v, *why);
    }
    s.traceFile = v;
    return std::nullopt;
}

std::optional<std::string> ReadRecord(const std::string& v, Settings& s) {
    // Standard error, where the trace may go, would mix the recording with messages.
    if (v == "-") return Bad("ZOLT_RECORD", v, "a file");
    if (auto why = PrepareOutputFile(v)) return Unwritable("ZOLT_RECORD", v, *why);
    s.recordFile = v;
    return std::nullopt;
}

std::optional<std::string> ReadRenderer(const std::string& v, Settings& s) {
    if (v == "auto") s.renderer = RendererSetting::Auto;
    else if (v == "cpu") s.renderer = RendererSetting::Cpu;
    else if (v == "gpu") s.renderer = RendererSetting::Gpu;
    else return Bad("ZOLT_RENDERER", v, "'auto', 'cpu' or 'gpu'");
    return std::nullopt;
}

std::optional<std::string> ReadVsync(const std::string& v, Settings& s) {
    if (v == "on") s.vsync = true;
    else if (v == "off") s.vsync = false;
    else return Bad("ZOLT_VSYNC", v, "'on' or 'off'");
    return std::nullopt;
}

std::optional<std::string> ReadLog(const std::string& v, Settings& s) {
    if (v == "warn") s.warnings = true;
    else if (v == "off") s.warnings = false;
    else return Bad("ZOLT_LOG", v, "'warn' or 'off'");
    return std::nullopt;
}

struct Reader {
    const char* name;
    std::optional<std::string> (*read)(const std::string&, Settings&);
};

// Readers run in this order, so the first bad setting in this order is the one reported.
// ZOLT_INPUT's script is parsed before ReadSettings checks the replay clock.
const Reader kReaders[] = {
    {"ZOLT_VIDEO", ReadVideo},
    {"ZOLT_SCREEN", ReadScreen},
    {"ZOLT_DEVICE", ReadDevice},
    {"ZOLT_CLOCK", ReadClock},
    {"ZOLT_EPOCH", ReadEpoch},
    {"ZOLT_FRAMES", ReadFrames},
    {"ZOLT_INPUT", ReadInput},
    {"ZOLT_CAPTURE", ReadCapture},
    {"ZOLT_CAPTURE_FRAMES", ReadCaptureFrames},
    {"ZOLT_AUDIO", ReadAudio},
    {"ZOLT_TRACE", ReadTrace},
    {"ZOLT_RECORD", ReadRecord},
    {"ZOLT_RENDERER", ReadRenderer},
    {"ZOLT_VSYNC", ReadVsync},
    {"ZOLT_LOG", ReadLog},
};

}  // namespace

std::optional<std::string> ReadSettings(const EnvLookup& lookup, Settings& settings) {
    settings = Settings{};
    for (const Reader& reader : kReaders) {
        const char* value = lookup(reader.name);
        if (value == nullptr || *value == 0) continue;  // empty counts as unset
        if (auto error = reader.read(value, settings)) return error;
    }
    // Checked only after every reader has run, because ZOLT_CLOCK is read before ZOLT_INPUT.
    if (settings.clock == ClockSetting::Replay) {
        if (settings.inputFile.empty()) {
            return "ZOLT_CLOCK: 'replay' needs the recording as ZOLT_INPUT";
        }
        // The run ends where its recording ends; one cut short ends at its last line.
        const Script& script = settings.script;
        if (!settings.frames) {
            // A frames value given by ZOLT_FRAMES wins. Otherwise the run takes end, or else
            // lastTick, and at least 1: a script with '120 end' runs 120 ticks, and one whose
            // lines are all at tick 0 runs 1.
            settings.frames = std::max<uint64_t>(1, script.end.value_or(script.lastTick));
        }
    }
    return std::nullopt;
}

const Settings& GetSettings() {
    // A function-local static is initialized once, on the first call, and every later call returns
    // the same value.
    static const Settings settings = [] {
        Settings s;
        // ReadSettings takes its lookup as a parameter, so any name-to-value source can be passed;
        // here it is the process environment through getenv.
        if (auto error = ReadSettings([](const char* name) { return std::getenv(name); }, s)) {
            std::fprintf(stderr, "zolt: %s\n", error->c_str());
            std::exit(2);
        }
        return s;
    }();
    return settings;
}

// Read the settings as the library loads, so a bad one stops the program at start.
[[maybe_unused]] static const Settings& kLoadTimeSettings = GetSettings();

}  // namespace platform
