/*
 * Loads image files into a Picture through stb_image.
 */
#include "support/picture.h"

#include <stb_image.h>

namespace testing_support {

Picture ReadPicture(const std::string& path) {
    Picture picture;
    int channels;
    // Asking for 4 channels makes stb_image return 8-bit RGBA whatever the file holds; on failure
    // the Picture is empty.
    unsigned char* data = stbi_load(path.c_str(), &picture.width, &picture.height, &channels, 4);
    if (!data) return {};
    auto* first = reinterpret_cast<Rgba*>(data);
    picture.pixels.assign(first, first + picture.width * picture.height);
    stbi_image_free(data);
    return picture;
}

}  // namespace testing_support
