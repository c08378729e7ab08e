// The texture registry and the file search, in process: the engine's own code on
// a headless device, in a small tree of files the test makes.
#include <dirent.h>
#include <gtest/gtest.h>
#include <stb_image_write.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "core/engine_state.h"
#include "platform_test.h"
#include "resources/file_search.h"
#include "resources/resource_setup.h"
#include "resources/texture_registry.h"
#include "support/run_program.h"
#include "zolt.h"

namespace fs = std::filesystem;

namespace {

void WritePng(const fs::path& path, uint8_t red) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    const uint8_t pixels[2 * 2 * 4] = {red, 0, 0, 255, red, 0, 0, 255,
                                       red, 0, 0, 255, red, 0, 0, 255};
    ASSERT_TRUE(stbi_write_png(path.c_str(), 2, 2, 4, pixels, 8));
}

void WriteText(const fs::path& path, const std::string& text) {
    if (path.has_parent_path()) fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// The first of two names as the file system lists them in folder.
std::string ListedFirst(const fs::path& folder, const std::string& a, const std::string& b) {
    DIR* dir = opendir(folder.c_str());
    std::string first;
    while (dirent* entry = readdir(dir)) {
        if (entry->d_name == a || entry->d_name == b) {
            first = entry->d_name;
            break;
        }
    }
    closedir(dir);
    return first;
}

// One engine for the whole program, as in a game: set up once, headless.
class TextureRegistry : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        IniEngine(nullptr, nullptr, SW_SHOWNORMAL, L"registry test", 320, 240);
        ASSERT_TRUE(engine.deviceReady);
    }

    void SetUp() override {
        root_ = testing_support::MakeTempDir();
        previous_ = fs::current_path();
        fs::current_path(root_);
        engine.resources.textures.clear();
    }
    void TearDown() override {
        fs::current_path(previous_);
        fs::remove_all(root_);
    }

    fs::path root_;
    fs::path previous_;
};

TEST_F(TextureRegistry, FindsBareNamesAnywhereBelowTheCurrentFolder) {
    WritePng("top.png", 1);
    WritePng("one/two/deep.png", 2);
    WritePng("Case.png", 3);
    WriteText("empty.png", "");
    const std::pair<const wchar_t*, std::optional<std::wstring>> cases[] = {
        {L"top.png", L"top.png"},         {L"deep.png", L"one\\two\\deep.png"},
        {L"case.png", std::nullopt},       // letter case matters
        {L"two\\deep.png", std::nullopt},  // only bare names are found
        {L"empty.png", std::nullopt},      // a file of size 0 counts as a folder
        {L"missing.png", std::nullopt},   {nullptr, std::nullopt},
    };
    for (auto& [name, path] : cases) {
        EXPECT_EQ(FindResourceFile(name), path) << (name ? fs::path(name).string() : "null");
    }
}

TEST_F(TextureRegistry, TheFirstFileMetInTheWalkWins) {
    WritePng("left/dup.png", 10);
    WritePng("right/dup.png", 20);
    std::string first = ListedFirst(".", "left", "right");
    EXPECT_EQ(FindResourceFile(L"dup.png"), fs::path(first + "\\dup.png").wstring());
}

TEST_F(TextureRegistry, FirstLookupAddsOneEntryAndLaterOnesDoNotTouchTheDisk) {
    WritePng("a.png", 1);
    IDirect3DTexture9* first = GetTexture(L"a.png");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(engine.resources.textures.size(), 1u);
    fs::remove("a.png");
    EXPECT_EQ(GetTexture(L"a.png"), first);
    EXPECT_EQ(engine.resources.textures.size(), 1u);
    // Names differing only in case are different entries.
    WritePng("A.png", 2);
    EXPECT_NE(GetTexture(L"A.png"), first);
    EXPECT_EQ(engine.resources.textures.size(), 2u);
}

TEST_F(TextureRegistry, FailuresGiveThePlaceholderAndAreTriedAgain) {
    WritePng("default.bmp", 7);  // never loaded: the placeholder's name
    WritePng("holder.png", 9);
    IDirect3DTexture9* placeholder = GetTexture(L"holder.png");
    engine.resources.textures.front().name = L"default.bmp";  // stands in for the library's
    WriteText("broken.png", "not a picture at all");
    const wchar_t* failing[] = {L"broken.png", L"missing.png", L"x\\broken.png", nullptr};
    for (const wchar_t* name : failing) EXPECT_EQ(GetTexture(name), placeholder);
    EXPECT_EQ(GetTexture(L"default.bmp"), placeholder);
    EXPECT_EQ(engine.resources.textures.size(), 1u);
    WritePng("broken.png", 5);  // mended: the next lookup loads it
    IDirect3DTexture9* mended = GetTexture(L"broken.png");
    EXPECT_NE(mended, placeholder);
    EXPECT_EQ(engine.resources.textures.size(), 2u);
}

// The disk is searched at every lookup, but an unchanged file that failed is
// not read and decoded again; a change of size or of time is a mended file.
TEST_F(TextureRegistry, AFileThatFailedIsDecodedAgainOnlyOnceItChanges) {
    WriteText("bad.png", "not a picture at all");
    const uint64_t before = ZoltImageFileDecodes();
    for (int i = 0; i < 5; ++i) GetTexture(L"bad.png");
    EXPECT_EQ(ZoltImageFileDecodes() - before, 1u);

    WriteText("bad.png", "not a picture, sorry");  // same size, later time
    fs::last_write_time("bad.png", fs::last_write_time("bad.png") + std::chrono::seconds(5));
    GetTexture(L"bad.png");
    GetTexture(L"bad.png");
    EXPECT_EQ(ZoltImageFileDecodes() - before, 2u);

    WriteText("bad.png", "still no picture, but longer");  // another size
    GetTexture(L"bad.png");
    EXPECT_EQ(ZoltImageFileDecodes() - before, 3u);
}

TEST_F(TextureRegistry, WithoutAPlaceholderAFailedLookupGivesNull) {
    EXPECT_EQ(GetTexture(L"missing.png"), nullptr);
    EXPECT_EQ(GetTexture(nullptr), nullptr);
}

TEST_F(TextureRegistry, LinksBackIntoTheWalkAreNotFollowedAgain) {
    WritePng("inner/found.png", 1);
    fs::create_directory_symlink("..", "inner/up");
    fs::create_directory_symlink(".", "self");
    EXPECT_EQ(FindResourceFile(L"missing.png"), std::nullopt);  // and it ends
    EXPECT_EQ(FindResourceFile(L"found.png"), L"inner\\found.png");
    engine.resources.files.clear();
    CollectResourceFiles(nullptr);
    EXPECT_EQ(engine.resources.files.size(), 1u);
}

// A link that leads out of the current folder is not followed, whether to a
// folder or to a file; links to places below it are.
TEST_F(TextureRegistry, LinksAreFollowedOnlyToTargetsBelowTheCurrentFolder) {
    const fs::path outside = testing_support::MakeTempDir();
    WritePng(outside / "ter.png", 1);
    WritePng(outside / "far.png", 2);
    WritePng("inner/near.png", 3);
    fs::create_directory_symlink(outside, "away");
    fs::create_symlink(outside / "far.png", "far.png");
    fs::create_symlink("inner/near.png", "linked.png");
    fs::create_directory_symlink("inner", "alias");
    ASSERT_EQ(mkfifo("inner/pipe", 0600), 0);  // size 0: taken for a folder, never waited on
    fs::create_symlink("pipe", "inner/to_pipe");
    EXPECT_EQ(FindResourceFile(L"ter.png"), std::nullopt);
    EXPECT_EQ(FindResourceFile(L"far.png"), std::nullopt);
    EXPECT_EQ(FindResourceFile(L"linked.png"), L"linked.png");
    EXPECT_NE(GetTexture(L"linked.png"), nullptr);
    engine.resources.files.clear();
    CollectResourceFiles(nullptr);
    EXPECT_EQ(engine.resources.files.size(), 3u);  // near.png, by itself, its alias and its link
    fs::remove_all(outside);
}

TEST_F(TextureRegistry, LongNamesAndPathsAreHandledWhole) {
    std::string folder(200, 'f');
    fs::path deep = fs::path(folder) / folder / folder / folder / folder / folder;
    std::string longName = std::string(120, 'n') + ".png";
    WritePng(deep / longName, 3);
    WritePng(deep / (std::string(120, 'n') + "x.png"), 4);
    std::optional<std::wstring> path = FindResourceFile(fs::path(longName).wstring().c_str());
    ASSERT_TRUE(path);
    EXPECT_GT(path->size(), 1000u);
    IDirect3DTexture9* texture = GetTexture(fs::path(longName).wstring().c_str());
    ASSERT_NE(texture, nullptr);
    EXPECT_NE(GetTexture((std::wstring(120, L'n') + L"x.png").c_str()), texture);
}

TEST_F(TextureRegistry, AMissingNameIsSearchedForAgainAfterASecondAndPerFolder) {
    EXPECT_EQ(FindResourceFile(L"late.png"), std::nullopt);
    WritePng("late.png", 1);
    WritePng("other/late.png", 2);
    // Missing a moment ago: taken as missing without walking the tree again.
    EXPECT_EQ(FindResourceFile(L"late.png"), std::nullopt);
    EXPECT_EQ(GetTexture(L"late.png"), nullptr);
    // Another folder is another search.
    fs::current_path("other");
    EXPECT_EQ(FindResourceFile(L"late.png"), L"late.png");
    fs::current_path(root_);
    std::this_thread::sleep_for(std::chrono::milliseconds(1050));
    EXPECT_TRUE(FindResourceFile(L"late.png"));
    EXPECT_NE(GetTexture(L"late.png"), nullptr);
}

// A name missing from a tree of many folders, drawn every frame, walks the tree
// at most once a second, however fast or slow the frames come.
TEST_F(TextureRegistry, AMissingNameDrawnEveryFrameWalksTheTreeAtMostOnceASecond) {
    for (int d = 0; d < 50; ++d) {
        fs::path folder = std::to_string(d) + "-files";
        fs::create_directory(folder);
        for (int f = 0; f < 20; ++f) std::ofstream(folder / std::to_string(f)) << 'x';
    }
    uint64_t before = ZoltFolderSearches();
    ASSERT_EQ(FindResourceFile(L"elsewhere.png"), std::nullopt);
    const uint64_t perWalk = ZoltFolderSearches() - before;
    ASSERT_GE(perWalk, 51u);  // the folder and the 50 below it

    auto start = std::chrono::steady_clock::now();
    before = ZoltFolderSearches();
    for (int frame = 0; frame < 300; ++frame) {
        DrawSprite(L"nowhere.png", 0, 0, 8, 8, 0, 0, 1.0f, 0xFFFFFFFF);
        Render();
    }
    auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::steady_clock::now() - start)
            .count();
    uint64_t walks = (ZoltFolderSearches() - before + perWalk - 1) / perWalk;
    EXPECT_GE(walks, 1u);
    EXPECT_LE(walks, uint64_t(1 + seconds)) << walks << " walks in 300 frames";
}

}  // namespace
