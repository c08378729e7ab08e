// Textures made from image files and from the bitmap resources of modules.
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <span>
#include <vector>

#include "core/text.h"
#include "d3d9/device.h"
#include "d3d9/texture.h"
#include "d3dx9/failed_images.h"
#include "d3dx9.h"
#include "image/image_decode.h"
#include "modules/resources.h"
#include "platform_test.h"

namespace platform {
namespace {

// No image file that decodes is this large: the biggest accepted picture,
// stored uncompressed, with room to spare. Larger files are not read at all.
constexpr uintmax_t kMaxImageFileSize = uintmax_t(kMaxImagePixels) * 4 * 2;

// Decodes tried on files, for tests.
uint64_t fileDecodes = 0;

// The file's identity, size and modification time, or nothing when it is not a
// regular file.
std::optional<FileStamp> StampOf(const std::string& path) {
    struct stat st {};
    if (stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
    return FileStamp{static_cast<uint64_t>(st.st_dev), static_cast<uint64_t>(st.st_ino),
                     static_cast<uint64_t>(st.st_size),
                     int64_t{st.st_mtim.tv_sec} * 1000000000 + st.st_mtim.tv_nsec};
}

// The whole file, or nothing when it is not a readable regular file.
std::optional<std::vector<uint8_t>> ReadWholeFile(const std::string& path, uint64_t size) {
    if (size > kMaxImageFileSize) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> bytes(size);
    if (!in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(size))) return std::nullopt;
    return bytes;
}

// A texture of the decoded picture into *out.
HRESULT TextureFromImage(IDirect3DDevice9* device, std::span<const uint8_t> bytes,
                         IDirect3DTexture9** out) {
    std::optional<DecodedImage> image = DecodeImage(bytes);
    if (!image) return D3DXERR_INVALIDDATA;
    Texture* texture =
        CreateDeviceTexture(*AsDevice(device), image->width, image->height, image->rgba.data());
    if (texture == nullptr) return D3DERR_NOTAVAILABLE;
    *out = texture;
    return D3D_OK;
}

}  // namespace
}  // namespace platform

using namespace platform;

HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, LPCWSTR path,
                                   IDirect3DTexture9** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr || path == nullptr) return D3DERR_INVALIDCALL;
    // A file that failed to decode is tried again only once it has changed.
    const std::string native = WidePathToNative(path);
    const std::optional<FileStamp> stamp = StampOf(native);
    if (!stamp || FailedBefore(native, *stamp)) return D3DXERR_INVALIDDATA;
    std::optional<std::vector<uint8_t>> bytes = ReadWholeFile(native, stamp->size);
    if (!bytes) return D3DXERR_INVALIDDATA;
    ++fileDecodes;
    const HRESULT result = TextureFromImage(device, *bytes, out);
    if (result == D3DXERR_INVALIDDATA) {
        RememberFailure(native, *stamp);
    } else if (result == D3D_OK) {
        ForgetFailure(native);
    }
    return result;
}

uint64_t ZoltImageFileDecodes() {
    return fileDecodes;
}

HRESULT D3DXCreateTextureFromResourceW(IDirect3DDevice9* device, HMODULE module, LPCWSTR resource,
                                       IDirect3DTexture9** out) {
    if (out == nullptr) return D3DERR_INVALIDCALL;
    *out = nullptr;
    if (device == nullptr || resource == nullptr) return D3DERR_INVALIDCALL;
    std::span<const uint8_t> bytes = ResourceBytes(module, resource, RT_BITMAP);
    if (bytes.empty()) return D3DXERR_INVALIDDATA;
    return TextureFromImage(device, bytes, out);
}
