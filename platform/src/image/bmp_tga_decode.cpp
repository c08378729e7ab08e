// BMP and TGA through stb_image, compiled here from the system's header so that
// sanitized and fuzzing builds instrument it too. Only these two readers are
// built, all private to this file; and in the web build, which has no libpng
// or libjpeg, its PNG and JPEG readers too (ZOLT_IMAGES_BY_STB).
#include <climits>
#include <cstring>
#include <memory>

#include "image/image_decode.h"

#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_STATIC
#define STBI_ONLY_BMP
#define STBI_ONLY_TGA
#ifdef ZOLT_IMAGES_BY_STB
#define STBI_ONLY_PNG
#define STBI_ONLY_JPEG
#endif
#define STBI_NO_STDIO
#define STBI_NO_LINEAR
#define STBI_NO_HDR
#define STBI_MAX_DIMENSIONS 16384
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wimplicit-fallthrough"
#include <stb_image.h>
#pragma GCC diagnostic pop

namespace platform {

static_assert(STBI_MAX_DIMENSIONS == kMaxImageSide);

// The size is read from the header first, so a file that announces too large a
// picture is refused before anything is allocated.
std::optional<DecodedImage> DecodeBmpOrTga(std::span<const uint8_t> bytes) {
    if (bytes.size() > size_t{INT_MAX}) return std::nullopt;
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int width = 0, height = 0, channels = 0;
    if (!stbi_info_from_memory(data, length, &width, &height, &channels) ||
        !IsAcceptedImageSize(width, height))
        return std::nullopt;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(data, length, &width, &height, &channels, 4), stbi_image_free);
    if (!pixels || !IsAcceptedImageSize(width, height)) return std::nullopt;
    DecodedImage image{width, height, std::vector<uint8_t>(size_t(width) * height * 4)};
    std::memcpy(image.rgba.data(), pixels.get(), image.rgba.size());
    return image;
}

#ifdef ZOLT_IMAGES_BY_STB
// stb_image tells the formats apart itself.
std::optional<DecodedImage> DecodePng(std::span<const uint8_t> bytes) {
    return DecodeBmpOrTga(bytes);
}

std::optional<DecodedImage> DecodeJpeg(std::span<const uint8_t> bytes) {
    return DecodeBmpOrTga(bytes);
}
#endif

}  // namespace platform
