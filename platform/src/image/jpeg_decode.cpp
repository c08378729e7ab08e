// JPEG through libjpeg-turbo: grey, YCbCr and RGB pictures straight to RGBA;
// CMYK and YCCK (Adobe's inverted form) multiplied out by the black channel.
// Warnings, such as data that ends early, do not stop the decoding.
#include <csetjmp>
#include <cstdio>

#include <jpeglib.h>

#include "image/image_decode.h"

namespace platform {
namespace {

// A hostile progressive file can hold thousands of scans, each a pass over the
// whole picture; real files have a dozen.
constexpr int kMaxScans = 100;
constexpr long kMaxDecoderMemory = 1L << 30;

struct ErrorJump {
    jpeg_error_mgr manager;
    jmp_buf jump;
};

[[noreturn]] void Fail(j_common_ptr info) {
    std::longjmp(reinterpret_cast<ErrorJump*>(info->err)->jump, 1);
}
void IgnoreMessage(j_common_ptr, int) {}

void LimitScans(j_common_ptr info) {
    if (reinterpret_cast<j_decompress_ptr>(info)->input_scan_number > kMaxScans) Fail(info);
}

bool Read(jpeg_decompress_struct& info, ErrorJump& errors, std::span<const uint8_t> bytes,
          DecodedImage& image, std::vector<JSAMPROW>& rows) {
    if (setjmp(errors.jump)) return false;
    jpeg_mem_src(&info, bytes.data(), static_cast<unsigned long>(bytes.size()));
    if (jpeg_read_header(&info, TRUE) != JPEG_HEADER_OK) return false;
    if (!IsAcceptedImageSize(info.image_width, info.image_height)) return false;
    const bool inked = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = inked ? JCS_CMYK : JCS_EXT_RGBA;
    jpeg_start_decompress(&info);
    if (info.output_width != info.image_width || info.output_height != info.image_height ||
        info.output_components != 4)
        return false;
    image.width = static_cast<int>(info.output_width);
    image.height = static_cast<int>(info.output_height);
    image.rgba.resize(size_t(image.width) * image.height * 4);
    rows.resize(size_t(image.height));
    for (size_t y = 0; y < rows.size(); ++y) rows[y] = image.rgba.data() + y * image.width * 4;
    while (info.output_scanline < info.output_height) {
        if (jpeg_read_scanlines(&info, rows.data() + info.output_scanline,
                                info.output_height - info.output_scanline) == 0)
            return false;
    }
    if (inked) {
        for (size_t i = 0; i < image.rgba.size(); i += 4) {
            uint8_t* p = &image.rgba[i];
            const unsigned k = p[3];
            for (int c = 0; c < 3; ++c) p[c] = static_cast<uint8_t>((p[c] * k + 127) / 255);
            p[3] = 255;
        }
    }
    return true;
}

}  // namespace

std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> bytes) {
    jpeg_decompress_struct info{};
    ErrorJump errors{};
    info.err = jpeg_std_error(&errors.manager);
    errors.manager.error_exit = Fail;
    errors.manager.emit_message = IgnoreMessage;
    jpeg_progress_mgr progress{};
    progress.progress_monitor = LimitScans;
    DecodedImage image;
    std::vector<JSAMPROW> rows;
    volatile bool read = false;  // kept across the long jump of a failed set-up
    if (!setjmp(errors.jump)) {
        jpeg_create_decompress(&info);
        info.progress = &progress;
        info.mem->max_memory_to_use = kMaxDecoderMemory;
        read = Read(info, errors, bytes, image, rows);
    }
    jpeg_destroy_decompress(&info);
    if (!read) return std::nullopt;
    return image;
}

}  // namespace platform
