/*
 * Saves presented frames as PNG files in the ZOLT_CAPTURE folder. CaptureFrame runs at each
 * present and first asks CaptureWanted whether this tick is wanted. It then reads the device's
 * back buffer as opaque RGBA bytes through ReadFrame. When ticks are listed, each listed tick's
 * frame is written at once. When no ticks are listed, every present replaces one kept frame, and
 * CaptureFlush writes it when the output closes or when the kept frame's static is destroyed at
 * exit.
 */
#include "d3d9/capture.h"

#include <stb_image_write.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <vector>

#include "core/settings.h"
#include "d3d9/device.h"

namespace platform {
namespace {

// The frame kept when no ticks are listed. pending means it has not been written yet, and the
// destructor flushes it when the program ends.
struct KeptFrame {
    std::vector<uint8_t> rgba;
    int width = 0;
    int height = 0;
    uint64_t tick = 0;
    bool pending = false;

    ~KeptFrame() { CaptureFlush(); }
};

// A function-local static, so it is built on first use rather than in an unspecified order with
// other files' statics.
KeptFrame& Kept() {
    static KeptFrame kept;
    return kept;
}

bool WritePng(const std::vector<uint8_t>& rgba, int width, int height, uint64_t tick) {
    const std::string& folder = GetSettings().captureDir;
    std::error_code error;
    // A failure here is ignored, because the PNG write that follows fails and reports it.
    std::filesystem::create_directories(folder, error);
    char name[32];
    // The tick is padded to six digits, so tick 42 gives frame-000042.png; the largest 64-bit tick
    // still fits the 32-byte buffer.
    std::snprintf(name, sizeof name, "frame-%06llu.png", static_cast<unsigned long long>(tick));
    std::string path = (std::filesystem::path(folder) / name).string();
    // Four channels at 4 bytes per pixel give a row stride of width*4.
    if (!stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4)) {
        std::fprintf(stderr, "zolt: ZOLT_CAPTURE: cannot write %s\n", path.c_str());
        return false;
    }
    // Only the single last-frame capture names its file, since it is written once.
    if (GetSettings().captureTicks.empty())
        std::fprintf(stderr, "zolt: frame written to %s\n", path.c_str());
    return true;
}

}  // namespace

bool CaptureWanted(uint64_t tick) {
    const Settings& settings = GetSettings();
    if (settings.captureDir.empty()) return false;
    const auto& ticks = settings.captureTicks;
    // An empty tick list wants every tick, because each frame replaces the kept one and only the
    // last is written.
    return ticks.empty() || std::find(ticks.begin(), ticks.end(), tick) != ticks.end();
}

void CaptureFrame(Device& device, uint64_t tick) {
    if (!CaptureWanted(tick)) return;
    const int width = device.width, height = device.height;
    std::vector<uint8_t> rgba;
    // When the read fails, nothing is written and the previously kept frame stays.
    if (!ReadFrame(device, rgba)) return;
    if (!GetSettings().captureTicks.empty()) {
        WritePng(rgba, width, height, tick);
        return;
    }
    KeptFrame& kept = Kept();
    kept.rgba = std::move(rgba);
    kept.width = width;
    kept.height = height;
    kept.tick = tick;
    kept.pending = true;
}

void CaptureFlush() {
    KeptFrame& kept = Kept();
    if (!kept.pending) return;
    // The flag is cleared before writing, so a later flush, such as the destructor's, never writes
    // the same frame twice, even after a failed write.
    kept.pending = false;
    WritePng(kept.rgba, kept.width, kept.height, kept.tick);
}

}  // namespace platform
