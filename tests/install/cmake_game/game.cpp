// A game built with find_package(zolt): its compiled-in resource is found, it
// writes text with the installed font (run in the font's folder), and it ends
// after a few frames.
#include <win32_modules.h>
#include <zolt.h>

#include <cstdio>
#include <cstring>

int frames = 0;

void Frame() {
    Print(L"Hello", 10, 10, 1.0f, 0xFFFFFFFF);
    if (++frames == 3) PostQuitMessage(0);
}

int wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR, int show) {
    HRSRC found = FindResourceW(nullptr, L"GREETING", L"WAVE");
    HGLOBAL data = found ? LoadResource(nullptr, found) : nullptr;
    const char* text = data ? static_cast<const char*>(LockResource(data)) : nullptr;
    const char greeting[] = "hello from a resource";
    if (!text || SizeofResource(nullptr, found) != std::strlen(greeting) ||
        std::memcmp(text, greeting, std::strlen(greeting)) != 0) {
        std::fprintf(stderr, "the compiled-in resource is missing\n");
        return 1;
    }
    IniEngine(instance, previous, show, L"game", 320, 240);
    TextIni(L"Arial32.tga", L"Arial32.dat", 32);
    RunEngine(Frame);
    return frames == 3 ? 0 : 1;
}
