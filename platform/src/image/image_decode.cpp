/*
 * Picks a decoder by the format read from the bytes. Unknown formats, or bytes without all their
 * pixel data, are refused before any decoder runs. Anything other than PNG, JPEG or DDS goes to
 * the BMP/TGA reader.
 */
#include "image/image_decode.h"

#include "image/image_format.h"

namespace platform {

bool IsAcceptedImageSize(int64_t width, int64_t height) {
    // The pixel cap can refuse a size whose sides each pass; the 64-bit product cannot overflow.
    return width >= 1 && height >= 1 && width <= kMaxImageSide && height <= kMaxImageSide &&
           width * height <= kMaxImagePixels;
}

std::optional<DecodedImage> DecodeImage(std::span<const uint8_t> bytes) {
    const ImageFormat format = DetectImageFormat(bytes);
    if (format == ImageFormat::Unknown || !HasAllPixelData(format, bytes)) return std::nullopt;
    switch (format) {
        case ImageFormat::Png:
            return DecodePng(bytes);
        case ImageFormat::Jpeg:
            return DecodeJpeg(bytes);
        case ImageFormat::Dds:
            return DecodeDds(bytes);
        default:
            return DecodeBmpOrTga(bytes);
    }
}

}  // namespace platform
