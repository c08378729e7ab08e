/*
 * Finds the loaded shared object that holds an address or carries a name, and answers
 * GetModuleHandleW with it. A handle is the load base that dladdr reports. ModuleNamed walks the
 * loader's list with dl_iterate_phdr, VisitModule tests each path against a Search, and HandleOf
 * turns a match into that same base. The executable comes first in the list without a name, so its
 * path is read from /proc/self/exe.
 */
#include "modules/loaded_modules.h"

#include <cstring>

#include <dlfcn.h>
#include <link.h>
#include <unistd.h>

#include "core/text.h"
#include "win32_modules.h"

namespace platform {
namespace {

std::string BaseName(const std::string& path) {
    size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A library file name, or the same name with a version after it
// ("libzolt.so" for "libzolt.so.0.1.0").
bool FileNameMatches(const std::string& fileName, const std::string& wanted) {
    if (EqualIgnoringAsciiCase(fileName, wanted)) return true;
    // At least a dot and one more character must follow the wanted name: "libzolt.so.0" against
    // "libzolt.so" has a dot at index 10, a matching prefix and a suffix ".0" of only dots and
    // digits, so it matches.
    if (fileName.size() <= wanted.size() + 1 || fileName[wanted.size()] != '.') return false;
    if (!EqualIgnoringAsciiCase(fileName.substr(0, wanted.size()), wanted)) return false;
    for (size_t i = wanted.size(); i < fileName.size(); ++i) {
        char c = fileName[i];
        if (c != '.' && (c < '0' || c > '9')) return false;
    }
    return true;
}

std::string ExecutablePath() {
    char path[4096];
    // readlink writes no terminating zero, so the string is built from its length n; on failure
    // the path is empty and VisitModule skips the executable.
    ssize_t n = readlink("/proc/self/exe", path, sizeof(path) - 1);
    return n > 0 ? std::string(path, static_cast<size_t>(n)) : std::string();
}

// The handle of a module as the loader reports it: the same address
// ModuleOfAddress gives for anything inside it.
HMODULE HandleOf(const dl_phdr_info& info) {
    for (int i = 0; i < info.dlpi_phnum; ++i) {
        const auto& segment = info.dlpi_phdr[i];
        if (segment.p_type == PT_LOAD && segment.p_memsz > 0) {
            return ModuleOfAddress(reinterpret_cast<const void*>(info.dlpi_addr + segment.p_vaddr));
        }
    }
    return nullptr;
}

struct Search {
    std::string name;
    bool wholePath;
    std::string executablePath;
    bool first = true;
    HMODULE found = nullptr;
};

int VisitModule(dl_phdr_info* info, size_t, void* data) {
    auto& search = *static_cast<Search*>(data);
    // The loader lists the executable first, without a name.
    std::string path = search.first ? search.executablePath : std::string(info->dlpi_name);
    // Only the first entry takes the executable's path; every later one uses the loader's name.
    search.first = false;
    if (path.empty()) return 0;
    bool match =
        search.wholePath ? path == search.name : FileNameMatches(BaseName(path), search.name);
    if (!match) return 0;
    search.found = HandleOf(*info);
    // A nonzero return stops the walk, so a match without a loadable segment lets the search go
    // on.
    return search.found ? 1 : 0;
}

}  // namespace

HMODULE ModuleOfAddress(const void* address) {
    Dl_info info{};
    if (!address || dladdr(address, &info) == 0 || !info.dli_fbase) return nullptr;
    return static_cast<HMODULE>(info.dli_fbase);
}

HMODULE ExecutableModule() {
    static const HMODULE executable = [] {
        HMODULE found = nullptr;
        // Returning 1 stops the walk after the first entry, which is the executable.
        dl_iterate_phdr(
            [](dl_phdr_info* info, size_t, void* data) {
                *static_cast<HMODULE*>(data) = HandleOf(*info);
                return 1;
            },
            &found);
        return found;
    }();
    return executable;
}

HMODULE ModuleNamed(const std::string& name) {
    if (name.empty()) return nullptr;
    // A name with a '/' must equal a whole path exactly; otherwise the base name is compared
    // ignoring ASCII case, and version suffixes are allowed.
    Search search{name, name.find('/') != std::string::npos, ExecutablePath()};
    dl_iterate_phdr(VisitModule, &search);
    return search.found;
}

}  // namespace platform

HMODULE GetModuleHandleW(LPCWSTR name) {
    if (!name) return platform::ExecutableModule();
    return platform::ModuleNamed(platform::WidePathToNative(name));
}
