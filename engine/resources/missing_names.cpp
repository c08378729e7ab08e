/*
 * Writes one debug-output line the first time a name is reported missing.
 * engine.resources.reportedNames holds every name already told, so later reports of that name are
 * dropped whatever their reason.
 */
#include "resources/missing_names.h"

#include <algorithm>
#include <filesystem>

#include <win32.h>

#include "core/engine_state.h"

std::wstring CurrentFolderName() {
    std::error_code error;
    std::filesystem::path folder = std::filesystem::current_path(error);
    // When the current folder cannot be read, "." is given instead.
    return error ? L"." : folder.wstring();
}

void ReportMissing(const wchar_t* name, const std::optional<std::wstring>& foundAt) {
    if (!foundAt) return ReportMissing(name, L"no file of that name below " + CurrentFolderName());
    std::wstring path = *foundAt;
    // Backslashes become slashes so the path joins the folder text uniformly.
    std::replace(path.begin(), path.end(), L'\\', L'/');
    ReportMissing(name, CurrentFolderName() + L"/" + path + L" cannot be loaded");
}

void ReportMissing(const wchar_t* name, const std::wstring& why) {
    if (name == nullptr) return;
    if (!engine.resources.reportedNames.insert(name).second) return;
    OutputDebugStringW((L"missing " + std::wstring(name) + L": " + why).c_str());
}
