// The loading dialog of a preload, end to end: the probe program sets up with
// WindowIni, then ResourceIni with a folder, headless on a fixed clock.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/frame_probe_run.h"

namespace fs = std::filesystem;

namespace {

// Fills the file with size bytes of 'x', so only its length matters to the count; parent folders
// are made first because tests place files in subfolders.
void WriteFileOfSize(const fs::path& path, size_t size) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << std::string(size, 'x');
}

// Collects, in trace order, the numbers traced for dialog item 1007; 17 is the length of the
// prefix "dialog item 1007 ", so the rest of the line is parsed as an int.
std::vector<int> DialogValues(const ProbeRun& run) {
    std::vector<int> values;
    for (auto& line : run.trace) {
        if (line.rfind("dialog item 1007 ", 0) == 0) values.push_back(std::stoi(line.substr(17)));
    }
    return values;
}

// Each repetition adds another "--resources folder" pair, so times = 2 preloads the same folder
// twice; one frame is run on a fixed clock that steps 10 ms a tick.
ProbeRun RunWithFolder(const fs::path& folder, int times = 1) {
    std::vector<std::string> args = {"--window"};
    for (int i = 0; i < times; ++i) args.insert(args.end(), {"--resources", folder.string()});
    return RunProbe(args, {{"ZOLT_FRAMES", "1"}, {"ZOLT_CLOCK", "fixed:10"}});
}

TEST(LoadingDialog, CountsUpToExactly100ThenClosesAfter250MsAndTheWindowShows) {
    fs::path dir = testing_support::MakeTempDir();
    for (int i = 0; i < 150; ++i) {
        std::string name = "f";
        name += std::to_string(i) + ".png";
        WriteFileOfSize(dir / name, 100 + i * 7);
    }
    // One file far larger than the 150 small ones, so a single step of the count can jump many
    // percent.
    WriteFileOfSize(dir / "big" / "huge.wav", 90000);  // one file worth many percent
    ProbeRun run = RunWithFolder(dir);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    std::vector<int> values = DialogValues(run);
    ASSERT_FALSE(values.empty());
    EXPECT_EQ(values.back(), 100);
    EXPECT_LE(values.size(), 100u);
    // Values strictly rising and ending at 100 also explain the size bound above: at most 100
    // distinct steps, with no value shown twice.
    for (size_t i = 1; i < values.size(); ++i) EXPECT_GT(values[i], values[i - 1]);
    // Index of the first exact match, or the trace's size when absent, so a missing line sorts
    // after every present one and fails the order checks below.
    auto at = [&](const std::string& line) {
        return std::find(run.trace.begin(), run.trace.end(), line) - run.trace.begin();
    };
    EXPECT_LT(at("dialog open"), at("dialog item 1007 100"));
    EXPECT_LT(at("dialog item 1007 100"), at("dialog close"));
    EXPECT_LT(at("dialog close"), at("show"));
    // The first tick comes 250 ms after the start, plus its own step.
    EXPECT_EQ(run.out.front(), "frame 1 time 260");
    fs::remove_all(dir);
}

TEST(LoadingDialog, OneFileGoesStraightTo100) {
    fs::path dir = testing_support::MakeTempDir();
    WriteFileOfSize(dir / "only.png", 5000);
    ProbeRun run = RunWithFolder(dir);
    EXPECT_EQ(DialogValues(run), std::vector<int>{100});
    fs::remove_all(dir);
}

// readme.txt is not a resource kind and UPPER.PNG's capital extension is not matched, so the real
// folder lists nothing, like the missing folder and "-"; time 10 shows no 250 ms wait was added.
TEST(LoadingDialog, AnEmptyWalkShowsNoDialogAndDoesNotWait) {
    fs::path dir = testing_support::MakeTempDir();
    WriteFileOfSize(dir / "readme.txt", 10);
    WriteFileOfSize(dir / "UPPER.PNG", 10);
    for (const std::string& folder : {dir.string(), dir.string() + "/missing", std::string("-")}) {
        ProbeRun run = RunWithFolder(folder);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        EXPECT_EQ(run.CountTraced("dialog"), 0) << folder;
        EXPECT_EQ(run.CountTraced("show"), 1) << folder;
        EXPECT_EQ(run.out.front(), "frame 1 time 10") << folder;
    }
    fs::remove_all(dir);
}

TEST(LoadingDialog, TheSameFolderTwiceCountsOverBothLists) {
    fs::path dir = testing_support::MakeTempDir();
    WriteFileOfSize(dir / "a.png", 100);
    WriteFileOfSize(dir / "b.png", 100);
    // The second walk appends to the first list instead of replacing it, so it counts over four
    // records.
    ProbeRun run = RunWithFolder(dir, 2);
    ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
    EXPECT_EQ(run.CountTraced("dialog open"), 2);
    // First walk: 2 files, 50 then 100. Second: 4 records, 25, 50, 75, 100.
    EXPECT_EQ(DialogValues(run), (std::vector<int>{50, 100, 25, 50, 75, 100}));
    EXPECT_EQ(run.CountTraced("show"), 1);  // showing a visible window changes nothing
    fs::remove_all(dir);
}

}  // namespace
