// Names that cannot be found or loaded are told once each, on standard error
// and in the trace, however often a program asks for them.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/scene/scene_run.h"

namespace {

// rfind starting at 0 only matches at the start, so each line adds 1 when it begins with start.
int CountStartingWith(const std::vector<std::string>& lines, const std::string& start) {
    int n = 0;
    for (const std::string& line : lines) n += line.rfind(start, 0) == 0;
    return n;
}

TEST(MissingNames, EachIsToldOnceForManyFramesUnlessTheLogIsOff) {
    struct Case {
        std::string log;  // ZOLT_LOG, empty for unset
        int onStandardError;
    };
    // Unset and "warn" both print each name once on standard error; "off" prints none, while the
    // trace gets each name once in all three cases.
    for (const Case& c : {Case{"", 1}, Case{"warn", 1}, Case{"off", 0}}) {
        SceneRun run;
        // broken.png exists below the folder but holds no picture, so it is found and then fails
        // to load, unlike playr.png, which is absent.
        std::filesystem::create_directories(run.Dir() + "/sub");
        testing_support::WriteFile(run.Dir() + "/sub/broken.png", "not a picture");
        if (!c.log.empty()) run.moreSettings["ZOLT_LOG"] = c.log;
        // 120 frames redraw both sprites each frame, so each name is asked for many times.
        run.Run(
            "init 800 600\ntextini nofont.tga nofont.dat 32\n"
            "every sprite playr.png 10 10 64 64 0 0 1 FFFFFFFF\n"
            "every sprite broken.png 10 10 64 64 1 0 1 FFFFFFFF\n",
            {}, 120);
        ASSERT_EQ(run.result.exitCode, 0) << run.result.err;
        std::vector<std::string> err = testing_support::Lines(run.result.err);
        // The messages name the resolved folder, so the expected text uses the canonical path.
        const std::string dir = std::filesystem::canonical(run.Dir()).string();
        const std::pair<std::string, std::string> told[] = {
            {"playr.png", "no file of that name below " + dir},
            {"broken.png", dir + "/sub/broken.png cannot be loaded"},
            {"nofont.tga", "no file of that name below " + dir},
            {"nofont.dat", "cannot be read in " + dir},
        };
        for (auto& [name, why] : told) {
            std::string line = "missing " + name + ": " + why;
            EXPECT_EQ(CountStartingWith(run.trace, "missing " + name), 1) << name;
            EXPECT_EQ(CountStartingWith(run.trace, line), 1) << line;
            EXPECT_EQ(CountStartingWith(err, "zolt: " + line), c.onStandardError)
                << "ZOLT_LOG=" << c.log << "\n"
                << run.result.err;
        }
        // Exactly four lines in total means no other name is reported and none twice.
        EXPECT_EQ(CountStartingWith(err, "zolt: missing "), 4 * c.onStandardError)
            << run.result.err;
    }
}

}  // namespace
