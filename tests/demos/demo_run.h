// Runs a demo program headless in its data folder on a fixed clock, with
// scripted input, and reads back what it left: the captured frames, the
// recorded mix and the trace.
#pragma once

#include <string>
#include <vector>

#include "support/picture.h"
#include "support/run_program.h"
#include "support/wav_reader.h"

namespace demos_test {

using testing_support::Picture;
using testing_support::ReadPicture;
using testing_support::ReadWav;
using testing_support::Rgba;
using testing_support::Sound;

struct DemoRun {
    std::string dir;  // the run's own folder: captures, mix and trace
    testing_support::ProgramResult result;
    std::vector<std::string> trace;
    int rate = 0;
    std::vector<float> sound;  // the mix, left and right averaged, in -1..1

    std::string MixPath() const { return dir + "/mix.wav"; }
    Picture Frame(int tick) const;
};

// Runs program in dataDir for ticks ticks of clock (0: until it ends by itself)
// with the mix recorded and script as its input, capturing the frames of the
// ticks in frames (none given: the last tick's).
DemoRun RunDemo(const std::string& program, const std::string& dataDir, int ticks,
                const std::string& script = "", const std::vector<int>& frames = {},
                const std::string& clock = "fixed:16");

// A 16-bit WAV file's samples, its channels averaged, in -1..1, and its rate.
std::vector<float> LoadSound(const std::string& path, int& rate);
// Root mean square of samples [from, to) seconds.
double Rms(const std::vector<float>& samples, int rate, double from, double to);

// One click of the left button at (x, y), held from tick down to tick up.
std::string Click(int x, int y, int down, int up);

}  // namespace demos_test
