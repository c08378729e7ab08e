/*
 * Checks how module handles and resources are looked up in a Linux process made to look like
 * Windows modules. GetModuleHandleW must name the test executable and a shared library linked
 * beside it, by bare name, versioned name, letter case or whole path. FindResourceW, LoadResource,
 * LockResource and SizeofResource must then find each resource only in its own module, so a handle
 * from one module is refused by the other. The last test reads a generated resource several
 * megabytes long.
 */
#include <string>

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include "win32_modules.h"

// Defined in the library module, so calling it ties the test to that library.
extern "C" int LibraryModuleMarker();

namespace {

constexpr const wchar_t* kLibrary = L"libzolt_test_resource_module.so";
// The bytes of the resource "shared" of type "TEXT" in the executable and in the library, which
// differ.
const std::string kProgramText = "executable text\n";
const std::string kLibraryText = "library text\n";

std::wstring Wide(const std::string& s) {
    return std::wstring(s.begin(), s.end());
}

HMODULE Library() {
    EXPECT_EQ(LibraryModuleMarker(), 7);  // keeps the library linked in
    return GetModuleHandleW(kLibrary);
}

// The bytes of a resource found in module, or "<none>".
std::string ResourceText(HMODULE module, LPCWSTR name, LPCWSTR type) {
    HRSRC found = FindResourceW(module, name, type);
    if (!found) return "<none>";
    HGLOBAL loaded = LoadResource(module, found);
    const char* bytes = static_cast<const char*>(LockResource(loaded));
    // The length comes from SizeofResource, so the bytes need no terminating zero.
    return bytes ? std::string(bytes, SizeofResource(module, found)) : "<unloadable>";
}

TEST(ModuleHandles, NameTheExecutableAndLoadedLibraries) {
    HMODULE executable = GetModuleHandleW(nullptr);
    ASSERT_NE(executable, nullptr);
    HMODULE library = Library();
    ASSERT_NE(library, nullptr);
    EXPECT_NE(library, executable);

    char self[4096];
    // readlink gives the length and adds no terminating zero, so the string is built from n.
    ssize_t n = readlink("/proc/self/exe", self, sizeof(self) - 1);
    ASSERT_GT(n, 0);
    std::string selfPath(self, static_cast<size_t>(n));
    // The bare file name of the executable resolves to the same handle as a null name.
    EXPECT_EQ(GetModuleHandleW(Wide(selfPath.substr(selfPath.rfind('/') + 1)).c_str()), executable);

    Dl_info info{};
    // dladdr gives the library's path as it was loaded, used below as the whole-path case.
    ASSERT_NE(dladdr(reinterpret_cast<void*>(&LibraryModuleMarker), &info), 0);
    struct Case {
        std::wstring name;
        HMODULE module;
    } cases[] = {
        {kLibrary, library},
        {L"libzolt_test_resource_module.so.1", library},
        {L"LIBZOLT_TEST_RESOURCE_MODULE.SO", library},
        {Wide(info.dli_fname), library},  // the whole path
        {L"libzolt_test_resource_module", nullptr},
        {L"libzolt_test_resource_module.so.x", nullptr},
        {L"zolt_test_resource_module.so", nullptr},
        {L"", nullptr},
    };
    // A versioned suffix and any letter case still match. A name without ".so", with a non-numeric
    // version, or without "lib" does not, and neither does an empty name.
    for (const Case& c : cases) {
        EXPECT_EQ(GetModuleHandleW(c.name.c_str()), c.module)
            << std::string(c.name.begin(), c.name.end());
    }
}

// A null module means the executable. Names and types match regardless of case, while an integer
// id never matches a string of its digits, for the name or the type.
TEST(ModuleResources, AreFoundOnlyInTheirOwnModule) {
    HMODULE executable = GetModuleHandleW(nullptr);
    HMODULE library = Library();
    ASSERT_NE(library, nullptr);
    struct Case {
        const char* label;
        HMODULE module;
        LPCWSTR name;
        LPCWSTR type;
        std::string text;
    } cases[] = {
        {"null_module", nullptr, L"shared", L"TEXT", kProgramText},
        {"executable", executable, L"shared", L"TEXT", kProgramText},
        {"library", library, L"shared", L"TEXT", kLibraryText},
        {"library_only", library, L"libraryonly", L"TEXT", kLibraryText},
        {"not_through_executable", nullptr, L"libraryonly", L"TEXT", "<none>"},
        {"not_through_library", library, L"Mixed Case", L"My Type", "<none>"},
        {"letter_case", nullptr, L"SHARED", L"text", kProgramText},
        {"letter_case_spaces", executable, L"mIXED cASE", L"MY TYPE", kProgramText},
        {"ids", nullptr, MAKEINTRESOURCEW(5), RT_RCDATA, kProgramText},
        {"id_is_not_a_string", nullptr, L"5", RT_RCDATA, "<none>"},
        {"type_id_is_not_a_string", nullptr, MAKEINTRESOURCEW(5), L"10", "<none>"},
        {"other_id", nullptr, MAKEINTRESOURCEW(6), RT_RCDATA, "<none>"},
        {"other_type", nullptr, L"shared", L"TEXTS", "<none>"},
        {"no_name", nullptr, nullptr, L"TEXT", "<none>"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ResourceText(c.module, c.name, c.type), c.text) << c.label;
    }
}

// A resource handle found in the executable is refused when paired with the library, or when
// either argument is null. FreeResource on the resource loaded through a null module still reports
// FALSE.
TEST(ModuleResources, HandlesOfAnotherModuleAreRefused) {
    HMODULE library = Library();
    HRSRC programs = FindResourceW(nullptr, L"shared", L"TEXT");
    ASSERT_NE(programs, nullptr);
    EXPECT_EQ(LoadResource(library, programs), nullptr);
    EXPECT_EQ(SizeofResource(library, programs), 0u);
    EXPECT_NE(LoadResource(GetModuleHandleW(nullptr), programs), nullptr);
    EXPECT_EQ(LoadResource(nullptr, nullptr), nullptr);
    EXPECT_EQ(SizeofResource(nullptr, nullptr), 0u);
    EXPECT_EQ(FreeResource(LoadResource(nullptr, programs)), FALSE);
}

TEST(ModuleResources, EmbedLargeGeneratedFiles) {
    // A file the build makes, of several MB.
    HRSRC large = FindResourceW(nullptr, MAKEINTRESOURCEW(102), RT_BITMAP);
    ASSERT_NE(large, nullptr);
    // 3u << 20 is 3,145,728 bytes.
    ASSERT_EQ(SizeofResource(nullptr, large), 3u << 20);
    const char* bytes = static_cast<const char*>(LockResource(LoadResource(nullptr, large)));
    ASSERT_NE(bytes, nullptr);
    const std::string pattern = "0123456789abcdef";
    // The stride 4093 leaves 13 over 16, which shares no factor with 16, so the samples land on
    // every position of the pattern.
    for (size_t at = 0; at < (3u << 20); at += 4093) {
        ASSERT_EQ(bytes[at], pattern[at % 16]) << at;
    }
    // 3 MiB is a whole number of 16-byte patterns, so the file ends on a complete pattern.
    EXPECT_EQ(std::string(bytes + (3u << 20) - 16, 16), pattern);
}

}  // namespace
