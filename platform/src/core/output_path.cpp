/*
 * Checks that an output file or folder can be written before the run writes anything, and makes
 * any missing folders on the way. Each check returns the reason as text when it fails.
 * StopForUnwritable turns such a reason into a message on standard error and exit status 2.
 */
#include "core/output_path.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

namespace platform {
namespace {

namespace fs = std::filesystem;

// An empty path is the parent of a bare file name, which is the current folder, so nothing needs
// to be made.
std::optional<std::string> MakeFolders(const fs::path& folder) {
    if (folder.empty()) return std::nullopt;
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) return "cannot make the folder '" + folder.string() + "': " + error.message();
    if (!fs::is_directory(folder, error)) return "'" + folder.string() + "' is not a folder";
    return std::nullopt;
}

}  // namespace

std::optional<std::string> PrepareOutputFile(const std::string& path) {
    if (auto error = MakeFolders(fs::path(path).parent_path())) return error;
    // Opened without truncating, and removed again when this made it.
    const bool existed = access(path.c_str(), F_OK) == 0;
    // Without O_TRUNC, an existing file keeps its contents. O_CREAT alone makes the file when it
    // is missing, and that file is unlinked again below.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) return std::string(std::strerror(errno));
    close(fd);
    if (!existed) unlink(path.c_str());
    return std::nullopt;
}

std::optional<std::string> PrepareOutputFolder(const std::string& folder) {
    if (auto error = MakeFolders(folder)) return error;
    // A file made and removed at once: permissions alone do not tell (a
    // read-only file system, or root).
    const std::string probe = (fs::path(folder) / ".zolt-write-check").string();
    // O_EXCL makes the open fail rather than reuse a probe file of that name, so a file this call
    // did not make is never unlinked.
    const int fd = open(probe.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    // EEXIST means a file of the probe's name is already there; it is left alone and the folder is
    // taken as writable.
    if (fd < 0 && errno != EEXIST) return std::string(std::strerror(errno));
    if (fd >= 0) {
        close(fd);
        unlink(probe.c_str());
    }
    return std::nullopt;
}

void StopForUnwritable(const char* setting, const std::string& path, const std::string& why) {
    std::fprintf(stderr, "zolt: %s: cannot write '%s': %s\n", setting, path.c_str(), why.c_str());
    std::exit(2);
}

}  // namespace platform
