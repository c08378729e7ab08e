#include "core/line_file.h"

#include <cerrno>
#include <cstring>

#include "core/output_path.h"

namespace platform {

LineFile::LineFile(const char* setting, const std::string& path) : setting_(setting), path_(path) {
    if (path.empty()) return;
    if (path == "-") {
        file_ = stderr;
        return;
    }
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) StopForUnwritable(setting, path, std::strerror(errno));
    owned_ = true;
}

LineFile::~LineFile() {
    std::lock_guard<std::mutex> guard(lock_);
    if (owned_ && file_) std::fclose(file_);
    file_ = nullptr;  // a line written later, as the program exits, goes nowhere
}

void LineFile::Write(const std::string& line) {
    std::unique_lock<std::mutex> guard(lock_);
    if (!file_) return;
    std::fputs(line.c_str(), file_);
    std::fputc('\n', file_);
    const bool failed = std::fflush(file_) != 0 || std::ferror(file_);
    if (failed && owned_) {
        // A file that cannot be written (a full disk, /dev/full) stops the
        // program rather than losing lines without a word.
        const int error = errno;
        std::fclose(file_);
        file_ = nullptr;
        guard.unlock();
        StopForUnwritable(setting_, path_, std::strerror(error));
    }
}

}  // namespace platform
