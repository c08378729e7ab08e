// Any file given to the font metrics loader: no crash, no read past its first
// 512 bytes, and every code's width is the signed first byte of its pair, or 0
// where the file is too short to have one.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "text/bitmap_font.h"

namespace {

std::wstring InputFile() {
    std::string folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    std::string path = folder + "/zolt-font-fuzz-" + std::to_string(getpid()) + ".dat";
    return std::wstring(path.begin(), path.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const std::wstring file = InputFile();
    const std::string path(file.begin(), file.end());
    std::FILE* out = std::fopen(path.c_str(), "wb");
    if (!out) return 0;
    std::fwrite(data, 1, size, out);
    std::fclose(out);

    BitmapFont font;
    font.glyphWidths.fill(99);  // every width must be written
    LoadGlyphWidths(font, file.c_str());
    std::remove(path.c_str());
    for (size_t code = 0; code < 256; ++code) {
        const int expected = 2 * code < size ? static_cast<int8_t>(data[2 * code]) : 0;
        if (font.glyphWidths[code] != expected) std::abort();
    }
    return 0;
}
