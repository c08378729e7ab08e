// The sound data registry in process: what a file's "data" chunk registers.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/engine_state.h"
#include "resources/sound_data.h"
#include "support/run_program.h"

namespace fs = std::filesystem;

namespace {

// A 4 KB file whose "data" chunk declares 0xFFFFFFFF bytes registers the 4000
// bytes it holds: no header makes the registry allocate past the file's size.
TEST(SoundDataRegistry, AChunkDeclaringMoreThanTheFileHoldsRegistersWhatItHolds) {
    const fs::path root = testing_support::MakeTempDir(), previous = fs::current_path();
    fs::copy_file(fs::path(ZOLT_RESOURCE_FIXTURES) / "wav_data_declares_4g.wav", root / "big.wav");
    fs::current_path(root);
    SoundData* data = GetSoundData(L"big.wav");
    fs::current_path(previous);
    fs::remove_all(root);
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->buffer.AudioBytes, 4044u - 44u);
    EXPECT_EQ(data->wave->dataSize, 0xFFFFFFFFu);  // the reader still tells what was declared
}

}  // namespace
