// Image files that failed to decode, remembered with their size and
// modification time so that an unchanged file is not decoded again, while a
// file that is mended (or replaced) is.
#pragma once

#include <cstdint>
#include <string>

namespace platform {

struct FileStamp {
    uint64_t device = 0;
    uint64_t inode = 0;  // another file put in its place is a change too
    uint64_t size = 0;
    int64_t modifiedNs = 0;
    bool operator==(const FileStamp&) const = default;
};

// Whether the file at path failed before and has not changed since.
bool FailedBefore(const std::string& path, const FileStamp& stamp);
void RememberFailure(const std::string& path, const FileStamp& stamp);
// A later success at the same path forgets its failure.
void ForgetFailure(const std::string& path);

}  // namespace platform
