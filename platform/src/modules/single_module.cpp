// The modules of a web page: the program and the engine's libraries are linked
// into one WebAssembly module, so every address, the executable and the
// libraries by their file names all give the same handle.
#include <string>

#include "core/text.h"
#include "modules/loaded_modules.h"
#include "win32_modules.h"

namespace platform {
namespace {

const char theModule = 0;

HMODULE Handle() {
    return reinterpret_cast<HMODULE>(const_cast<char*>(&theModule));
}

}  // namespace

HMODULE ModuleOfAddress(const void* address) {
    return address ? Handle() : nullptr;
}

HMODULE ExecutableModule() {
    return Handle();
}

HMODULE ModuleNamed(const std::string& name) {
    const size_t slash = name.rfind('/');
    const std::string file = slash == std::string::npos ? name : name.substr(slash + 1);
    for (const char* library : {"libzolt.so", "libzolt_platform.so"}) {
        if (EqualIgnoringAsciiCase(file, library)) return Handle();
    }
    return nullptr;
}

}  // namespace platform

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return platform::ExecutableModule();
    return platform::ModuleNamed(platform::WidePathToNative(name));
}
