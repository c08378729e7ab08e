// The resource set-up step: the placeholder texture, the preload of a folder
// behind the loading dialog, and showing the application window.
#pragma once

#include "resources/resource_manager.h"

void InitResources(const wchar_t* folder);
// Appends every image and WAV file below folder (null: the current folder).
void CollectResourceFiles(const wchar_t* folder);
// The kind of a file by its name's ending, compared exactly; kNoResource for
// any other name.
ResourceKind GetResourceKind(const wchar_t* fileName);
void PreloadResources();
