#include "resources/file_search.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include "core/engine_state.h"
#include "resources/missing_names.h"

namespace {

struct FolderId {
    DWORD volume = 0;
    uint64_t index = 0;
    bool operator==(const FolderId&) const = default;
};

HANDLE OpenForIdentity(const std::wstring& prefix) {
    std::wstring path = prefix.empty() ? L"." : prefix;
    return CreateFileW(path.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                       FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

std::optional<FolderId> IdentifyFolder(const std::wstring& prefix) {
    HANDLE handle = OpenForIdentity(prefix);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    BY_HANDLE_FILE_INFORMATION info;
    bool known = GetFileInformationByHandle(handle, &info);
    CloseHandle(handle);
    if (!known) return std::nullopt;
    return FolderId{info.dwVolumeSerialNumber,
                    (uint64_t{info.nFileIndexHigh} << 32) | info.nFileIndexLow};
}

// The path with every link resolved, or nothing when it leads nowhere.
std::optional<std::wstring> FinalPath(const std::wstring& path) {
    HANDLE handle = OpenForIdentity(path);
    if (handle == INVALID_HANDLE_VALUE) return std::nullopt;
    std::wstring resolved(MAX_PATH, L'\0');
    DWORD length = GetFinalPathNameByHandleW(handle, resolved.data(), DWORD(resolved.size()), 0);
    if (length >= resolved.size()) {
        resolved.resize(length);
        length = GetFinalPathNameByHandleW(handle, resolved.data(), DWORD(resolved.size()), 0);
    }
    CloseHandle(handle);
    if (length == 0 || length >= resolved.size()) return std::nullopt;
    resolved.resize(length);
    return resolved;
}

// A link is followed only to a target below the folder the walk started in:
// one that leads up or out (to "..", to the root of the file system) would
// make the walk search, and load from, places outside it.
bool LeadsBelow(const std::wstring& link, const std::optional<std::wstring>& root) {
    std::optional<std::wstring> target = FinalPath(link);
    if (!root || !target || target->size() <= root->size()) return false;
    const bool separated = root->back() == L'\\' || (*target)[root->size()] == L'\\';
    return separated && target->compare(0, root->size(), *root) == 0;
}

struct WalkState {
    std::optional<std::wstring> root;  // the starting folder's final path
    std::vector<FolderId> onPath;      // the folders being searched, to stop loops
};

bool Walk(const std::wstring& prefix, WalkState& state, const FileVisitor& visit) {
    std::optional<FolderId> id = IdentifyFolder(prefix);
    if (id) {
        if (std::find(state.onPath.begin(), state.onPath.end(), *id) != state.onPath.end())
            return false;
        state.onPath.push_back(*id);
    }
    bool stopped = false;
    WIN32_FIND_DATAW entry;
    HANDLE search = FindFirstFileW((prefix + L"*").c_str(), &entry);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            std::wstring name = entry.cFileName;
            if (name == L"." || name == L"..") continue;
            if ((entry.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) &&
                !LeadsBelow(prefix + name, state.root))
                continue;
            if (entry.nFileSizeLow == 0) {
                stopped = Walk(prefix + name + L"\\", state, visit);
            } else {
                stopped = visit(prefix, entry);
            }
        } while (!stopped && FindNextFileW(search, &entry));
        FindClose(search);
    }
    if (id) state.onPath.pop_back();
    return stopped;
}

}  // namespace

bool WalkFolder(const std::wstring& prefix, const FileVisitor& visitFile) {
    WalkState state{FinalPath(prefix), {}};
    return Walk(prefix, state, visitFile);
}

std::optional<std::wstring> FindResourceFile(const wchar_t* name) {
    if (name == nullptr) return std::nullopt;
    std::wstring sought = name;
    // A name missing a moment ago is taken as still missing for a second, so a
    // name drawn every frame does not cost a walk of the whole tree each time.
    using Clock = std::chrono::steady_clock;
    auto& misses = engine.resources.misses;
    auto key = std::make_pair(CurrentFolderName(), sought);
    auto missed = misses.find(key);
    Clock::time_point now = Clock::now();
    if (missed != misses.end() && now - missed->second < std::chrono::seconds(1)) {
        return std::nullopt;
    }
    std::optional<std::wstring> found;
    WalkFolder(L"", [&](const std::wstring& prefix, const WIN32_FIND_DATAW& entry) {
        if (sought != entry.cFileName) return false;
        found = prefix + entry.cFileName;
        return true;
    });
    if (found) {
        if (missed != misses.end()) misses.erase(missed);
    } else {
        misses[key] = now;
    }
    return found;
}
