// PNG through libpng: every colour type and depth as 8-bit RGBA, without gamma
// correction. A bad chunk checksum is passed over, as many readers do.
#include <csetjmp>
#include <cstring>

#include <png.h>

#include "image/image_decode.h"

namespace platform {
namespace {

struct MemorySource {
    std::span<const uint8_t> bytes;
    size_t at = 0;
};

void ReadFromMemory(png_structp png, png_bytep out, size_t count) {
    auto* source = static_cast<MemorySource*>(png_get_io_ptr(png));
    if (count > source->bytes.size() - source->at) png_error(png, "file ends early");
    std::memcpy(out, source->bytes.data() + source->at, count);
    source->at += count;
}

[[noreturn]] void Fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void IgnoreWarning(png_structp, png_const_charp) {}

// The part that libpng may leave by a long jump: it owns nothing that needs
// destroying, everything lives in the caller.
bool Read(png_structp png, png_infop info, DecodedImage& image, std::vector<png_bytep>& rows) {
    if (setjmp(png_jmpbuf(png))) return false;
    png_read_info(png, info);
    image.width = static_cast<int>(png_get_image_width(png, info));
    image.height = static_cast<int>(png_get_image_height(png, info));
    if (!IsAcceptedImageSize(image.width, image.height)) return false;
    png_set_expand(png);  // palette, low depths and transparency chunks
    png_set_strip_16(png);
    png_set_gray_to_rgb(png);
    png_set_add_alpha(png, 0xFF, PNG_FILLER_AFTER);
    png_set_interlace_handling(png);
    png_read_update_info(png, info);
    if (png_get_rowbytes(png, info) != size_t(image.width) * 4) return false;
    image.rgba.resize(size_t(image.width) * image.height * 4);
    rows.resize(size_t(image.height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = image.rgba.data() + y * image.width * 4;
    png_read_image(png, rows.data());
    return true;
}

}  // namespace

std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes) {
    png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, Fail, IgnoreWarning);
    if (!png) return std::nullopt;
    png_infop info = png_create_info_struct(png);
    MemorySource source{bytes};
    DecodedImage image;
    std::vector<png_bytep> rows;
    bool read = false;
    if (info) {
        png_set_read_fn(png, &source, ReadFromMemory);
        png_set_crc_action(png, PNG_CRC_QUIET_USE, PNG_CRC_QUIET_USE);
        png_set_user_limits(png, kMaxImageSide, kMaxImageSide);
        read = Read(png, info, image, rows);
    }
    png_destroy_read_struct(&png, info ? &info : nullptr, nullptr);
    if (!read) return std::nullopt;
    return image;
}

}  // namespace platform
