// MultiByteToWideChar as programs call it (zolt_main builds the command line
// with it): sizes asked first, then the text, and the refusals.
#include <gtest/gtest.h>

#include <string>

#include "win32.h"

namespace {

TEST(MultiByteToWideChar, ConvertsUtf8WithItsTerminatorOrAsCounted) {
    const char* text = "Zolt \xD0\x96\xD1\x91 \xF0\x9F\x8E\xAE";  // Latin, Cyrillic and an emoji
    const int needed = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    ASSERT_EQ(needed, 10);  // nine characters and the terminator
    std::wstring wide(size_t(needed), L'?');
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, -1, wide.data(), needed), needed);
    EXPECT_EQ(wide, std::wstring(L"Zolt \u0416\u0451 \U0001F3AE") + L'\0');

    wchar_t counted[4] = {L'x', L'x', L'x', L'x'};
    EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, text, 3, counted, 4), 3);  // no terminator
    EXPECT_EQ(std::wstring(counted, 4), L"Zolx");
}

TEST(MultiByteToWideChar, RefusesWhatItCannotDo) {
    wchar_t out[2];
    const struct {
        const char* name;
        UINT codePage;
        const char* text;
        int bytes, capacity;
    } cases[] = {
        {"another code page", 1251, "abc", -1, 2},
        {"null text", CP_UTF8, nullptr, -1, 2},
        {"no bytes", CP_UTF8, "abc", 0, 2},
        {"too small", CP_UTF8, "abc", -1, 2},
        {"negative capacity", CP_UTF8, "abc", -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MultiByteToWideChar(c.codePage, 0, c.text, c.bytes, out, c.capacity), 0)
            << c.name;
    }
}

}  // namespace
