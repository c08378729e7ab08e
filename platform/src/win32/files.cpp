// Folder enumeration and file identity over POSIX directories and stat.
#include <dirent.h>
#include <fcntl.h>
#include <fnmatch.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <variant>

#include "core/handle_table.h"
#include "core/text.h"
#include "platform_test.h"
#include "win32_files.h"

namespace platform {
namespace {

// Open from FindFirstFileW until FindClose; each call reads on from where the last one stopped.
struct Search {
    DIR* dir = nullptr;
    std::string folder;   // with a trailing '/', or empty for the current folder
    std::string pattern;  // the last part, UTF-8
};

// An open file, by its descriptor.
struct OpenFile {
    int fd = -1;
};

// Searches and open files share one table of handles: a handle names one thing.
using FileObject = std::variant<Search, OpenFile>;
// Owns each search or open file behind the handle it was given.
HandleTable<HANDLE, FileObject> fileObjects(0x3000);

// Null when the handle is unknown or names the other kind, so FindClose on a file handle and
// CloseHandle on a search handle both fail.
template <typename Object>
Object* FindObject(HANDLE handle) {
    FileObject* object = fileObjects.Find(handle);
    return object ? std::get_if<Object>(object) : nullptr;
}

// Takes the object out of the table when the handle names one of this kind.
template <typename Object>
std::optional<Object> TakeObject(HANDLE handle) {
    if (FindObject<Object>(handle) == nullptr) return std::nullopt;
    return std::get<Object>(*fileObjects.Take(handle));
}

// tv_nsec is truncated to whole ticks, so 250 ns adds 2; the low 32 bits go to the first field,
// the high ones to the second.
FILETIME ToFileTime(const timespec& t) {
    // 100-nanosecond intervals since 1601.
    uint64_t ticks = (static_cast<uint64_t>(t.tv_sec) + 11644473600ull) * 10000000ull +
                     static_cast<uint64_t>(t.tv_nsec) / 100;
    return FILETIME{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
}

// FILE_ATTRIBUTE_NORMAL only when no other bit applies: a writable regular file a.txt gets NORMAL,
// a directory .git gets DIRECTORY and HIDDEN, and . and .. are never hidden; read-only follows the
// owner's write bit.
DWORD Attributes(const struct stat& st, bool link, const std::string& name) {
    DWORD attributes = S_ISDIR(st.st_mode) ? FILE_ATTRIBUTE_DIRECTORY : 0;
    if (link) attributes |= FILE_ATTRIBUTE_REPARSE_POINT;
    if (!name.empty() && name[0] == '.' && name != "." && name != "..") {
        attributes |= FILE_ATTRIBUTE_HIDDEN;
    }
    if (!(st.st_mode & S_IWUSR)) attributes |= FILE_ATTRIBUTE_READONLY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
}

// Fills data for the next entry matching the pattern; false at the end.
bool NextEntry(Search& search, WIN32_FIND_DATAW* data) {
    while (dirent* entry = readdir(search.dir)) {
        std::string name = entry->d_name;
        // FNM_NOESCAPE makes a backslash in the pattern an ordinary character; entries that fail
        // the pattern are skipped, not reported.
        if (fnmatch(search.pattern.c_str(), name.c_str(), FNM_NOESCAPE) != 0) {
            continue;
        }
        std::wstring wide = Utf8ToWide(name);
        if (wide.size() >= MAX_PATH) continue;  // no Windows name is that long
        std::string path = search.folder + name;
        struct stat st {};
        bool link = false;
        // lstat tells a link apart, then stat takes the target's details; a dangling link keeps
        // its own, and if lstat fails st stays zeroed.
        if (lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode)) {
            link = true;
            struct stat target {};
            if (stat(path.c_str(), &target) == 0) st = target;
        }
        *data = WIN32_FIND_DATAW{};
        data->dwFileAttributes = Attributes(st, link, name);
        data->ftCreationTime = ToFileTime(st.st_ctim);
        data->ftLastAccessTime = ToFileTime(st.st_atim);
        data->ftLastWriteTime = ToFileTime(st.st_mtim);
        // Only regular files get a size; directories and other kinds report 0.
        if (S_ISREG(st.st_mode)) {
            auto size = static_cast<uint64_t>(st.st_size);
            data->nFileSizeHigh = static_cast<DWORD>(size >> 32);
            data->nFileSizeLow = static_cast<DWORD>(size);
        }
        // Copies the terminator too; the length check above keeps it inside cFileName.
        std::wmemcpy(data->cFileName, wide.c_str(), wide.size() + 1);
        return true;
    }
    return false;
}

// Counts every FindFirstFileW call, failed ones included, since it is raised before any check.
std::atomic<uint64_t> folderSearches{0};

}  // namespace
}  // namespace platform

using namespace platform;

uint64_t ZoltFolderSearches() {
    return folderSearches;
}

HANDLE FindFirstFileW(LPCWSTR pattern, WIN32_FIND_DATAW* data) {
    ++folderSearches;
    if (pattern == nullptr || data == nullptr) return INVALID_HANDLE_VALUE;
    std::string path = WidePathToNative(pattern);
    size_t slash = path.rfind('/');
    Search search;
    search.folder = slash == std::string::npos ? "" : path.substr(0, slash + 1);
    search.pattern = slash == std::string::npos ? path : path.substr(slash + 1);
    if (search.pattern.empty()) return INVALID_HANDLE_VALUE;
    search.dir = opendir(search.folder.empty() ? "." : search.folder.c_str());
    if (search.dir == nullptr) return INVALID_HANDLE_VALUE;
    // With no first match the directory is closed here and no handle is made; otherwise the
    // Search, open directory and all, moves into the table.
    if (!NextEntry(search, data)) {
        closedir(search.dir);
        return INVALID_HANDLE_VALUE;
    }
    return fileObjects.Add(std::make_unique<FileObject>(std::move(search)));
}

// At the end it returns FALSE, but the handle stays open until FindClose.
BOOL FindNextFileW(HANDLE handle, WIN32_FIND_DATAW* data) {
    Search* search = FindObject<Search>(handle);
    if (search == nullptr || data == nullptr) return FALSE;
    return NextEntry(*search, data) ? TRUE : FALSE;
}

BOOL FindClose(HANDLE handle) {
    std::optional<Search> search = TakeObject<Search>(handle);
    if (!search) return FALSE;
    closedir(search->dir);
    return TRUE;
}

HANDLE CreateFileW(LPCWSTR path, DWORD, DWORD, void*, DWORD disposition, DWORD flags, HANDLE) {
    if (path == nullptr || disposition != OPEN_EXISTING) return INVALID_HANDLE_VALUE;
    std::string native = WidePathToNative(path);
    struct stat st {};
    if (stat(native.c_str(), &st) != 0) return INVALID_HANDLE_VALUE;
    // A directory opens only with FILE_FLAG_BACKUP_SEMANTICS; any path that stat finds is opened
    // read-only whatever access was asked.
    if (S_ISDIR(st.st_mode) && !(flags & FILE_FLAG_BACKUP_SEMANTICS)) return INVALID_HANDLE_VALUE;
    // Not blocking: a named pipe met in a folder walk must not wait for a writer.
    int fd = open(native.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return INVALID_HANDLE_VALUE;
    return fileObjects.Add(std::make_unique<FileObject>(OpenFile{fd}));
}

BOOL GetFileInformationByHandle(HANDLE handle, BY_HANDLE_FILE_INFORMATION* info) {
    OpenFile* file = FindObject<OpenFile>(handle);
    struct stat st {};
    if (file == nullptr || info == nullptr || fstat(file->fd, &st) != 0) return FALSE;
    *info = BY_HANDLE_FILE_INFORMATION{};
    info->dwFileAttributes = Attributes(st, false, "");
    info->ftCreationTime = ToFileTime(st.st_ctim);
    info->ftLastAccessTime = ToFileTime(st.st_atim);
    info->ftLastWriteTime = ToFileTime(st.st_mtim);
    // The device number fills the volume serial, cut to 32 bits, and the inode fills the file
    // index, split high and low, so two handles on one file report the same three values.
    info->dwVolumeSerialNumber = static_cast<DWORD>(st.st_dev);
    info->nFileSizeHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_size) >> 32);
    info->nFileSizeLow = static_cast<DWORD>(st.st_size);
    info->nNumberOfLinks = static_cast<DWORD>(st.st_nlink);
    info->nFileIndexHigh = static_cast<DWORD>(static_cast<uint64_t>(st.st_ino) >> 32);
    info->nFileIndexLow = static_cast<DWORD>(st.st_ino);
    return TRUE;
}

DWORD GetFinalPathNameByHandleW(HANDLE handle, LPWSTR buffer, DWORD size, DWORD) {
    OpenFile* file = FindObject<OpenFile>(handle);
    if (file == nullptr) return 0;
    // The kernel keeps the resolved path of every open file.
    char target[PATH_MAX];
    const std::string link = "/proc/self/fd/" + std::to_string(file->fd);
    // readlink writes no terminator, and a result that fills the whole buffer may have been cut
    // short, so it is refused.
    const ssize_t length = readlink(link.c_str(), target, sizeof target);
    if (length <= 0 || size_t(length) >= sizeof target) return 0;
    std::wstring path = Utf8ToWide(std::string_view(target, size_t(length)));
    for (wchar_t& c : path) {
        if (c == L'/') c = L'\\';
    }
    // With no buffer or one too small, returns the length needed counting the terminator;
    // otherwise the length without it. /data/x becomes \data\x, 7 characters: size 7 gets 8, size
    // 8 gets the copy and 7.
    if (buffer == nullptr || path.size() >= size) return static_cast<DWORD>(path.size() + 1);
    std::wmemcpy(buffer, path.c_str(), path.size() + 1);
    return static_cast<DWORD>(path.size());
}

// Closes open files only; a search handle gives FALSE here and stays open.
BOOL CloseHandle(HANDLE handle) {
    std::optional<OpenFile> file = TakeObject<OpenFile>(handle);
    if (!file) return FALSE;
    close(file->fd);
    return TRUE;
}
