// Names the engine could not find or load (pictures, sounds, the font's files,
// cursors): each is told once, through the platform's debug output, so a
// mistyped name does not fail silently. Nothing else changes: the caller still
// falls back as it always did.
#pragma once

#include <optional>
#include <string>

// The current folder, as the user knows it.
std::wstring CurrentFolderName();

// Tells "missing NAME: no file of that name below FOLDER" when foundAt is
// empty, else "missing NAME: FOLDER/PATH cannot be loaded". Once per name.
void ReportMissing(const wchar_t* name, const std::optional<std::wstring>& foundAt);
// Tells "missing NAME: WHY". Once per name.
void ReportMissing(const wchar_t* name, const std::wstring& why);
