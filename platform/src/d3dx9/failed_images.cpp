/*
 * Keeps a process-wide map from each path to the stamp of its last failed decode. A path counts as
 * failed again only while every field of its stamp is equal.
 */
#include "d3dx9/failed_images.h"

#include <map>

namespace platform {
namespace {

std::map<std::string, FileStamp>& Failures() {
    static std::map<std::string, FileStamp> failures;
    return failures;
}

}  // namespace

bool FailedBefore(const std::string& path, const FileStamp& stamp) {
    auto it = Failures().find(path);
    return it != Failures().end() && it->second == stamp;
}

void RememberFailure(const std::string& path, const FileStamp& stamp) {
    Failures()[path] = stamp;
}

void ForgetFailure(const std::string& path) {
    Failures().erase(path);
}

}  // namespace platform
