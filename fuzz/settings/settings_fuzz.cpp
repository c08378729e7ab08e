// Any values given to the settings reader, one line each in the order of
// kNames: no crash; settings it takes are in their ranges, and one it refuses
// is named in the message. Values that name files are read, and folders made,
// only inside a scratch folder that is emptied after every input.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "core/settings.h"

namespace {

namespace fs = std::filesystem;

constexpr const char* kNames[] = {
    "ZOLT_VIDEO",  "ZOLT_SCREEN",         "ZOLT_DEVICE",  "ZOLT_CLOCK",
    "ZOLT_FRAMES", "ZOLT_INPUT",          "ZOLT_CAPTURE", "ZOLT_AUDIO",
    "ZOLT_TRACE",  "ZOLT_CAPTURE_FRAMES", "ZOLT_EPOCH",   "ZOLT_RECORD",
};

// A name that stays inside the scratch folder: no separator, no leading dot.
bool Contained(const std::string& value) {
    return value.find('/') == std::string::npos && (value.empty() || value[0] != '.');
}

// Made on first use and removed at exit; kept alive until then on purpose.
const fs::path& Scratch() {
    static const fs::path* folder = [] {
        auto* made = new fs::path(fs::temp_directory_path() /
                                  ("zolt-settings-fuzz-" + std::to_string(getpid())));
        fs::create_directories(*made);
        std::atexit([] {
            std::error_code ignored;
            fs::remove_all(Scratch(), ignored);
        });
        return made;
    }();
    return *folder;
}

void Check(bool condition) {
    if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path& scratch = Scratch();
    std::map<std::string, std::string> values;
    std::string text(reinterpret_cast<const char*>(data), size);
    size_t start = 0;
    for (const char* name : kNames) {
        if (start > text.size()) break;
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string value = text.substr(start, end - start);
        start = end + 1;
        if (value.find('\0') != std::string::npos) continue;  // no environment holds one
        const std::string setting = name;
        const bool wav = setting == "ZOLT_AUDIO" && value.rfind("wav:", 0) == 0;
        const bool names = wav || setting == "ZOLT_INPUT" || setting == "ZOLT_CAPTURE" ||
                           setting == "ZOLT_TRACE" || setting == "ZOLT_RECORD";
        if (names) {
            // A file name is taken inside the scratch folder.
            const std::string path = wav ? value.substr(4) : value;
            if (!Contained(path)) continue;
            if (!path.empty() && !(setting == "ZOLT_TRACE" && path == "-"))
                value = (wav ? "wav:" : "") + (scratch / path).string();
        }
        values[name] = value;
    }

    platform::Settings settings;
    auto error = platform::ReadSettings(
        [&](const char* name) {
            auto it = values.find(name);
            return it == values.end() ? nullptr : it->second.c_str();
        },
        settings);
    if (error) {
        Check(error->rfind("ZOLT_", 0) == 0);
    } else {
        Check(settings.screenWidth >= 1 && settings.screenWidth <= 65535);
        Check(settings.screenHeight >= 1 && settings.screenHeight <= 65535);
        Check(!settings.frames || *settings.frames >= 1);
        for (uint64_t tick : settings.captureTicks) Check(tick >= 1);
        Check(settings.audio != platform::AudioSetting::Wav || !settings.audioFile.empty());
        Check(settings.epoch >= 0 && settings.epoch <= platform::kLastEpoch);
        Check(settings.clock != platform::ClockSetting::Replay || !settings.inputFile.empty());
    }
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator(scratch, ignored))
        fs::remove_all(entry.path(), ignored);
    return 0;
}
