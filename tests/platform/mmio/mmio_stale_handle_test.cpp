// A multimedia file's handle after the file is closed: it names nothing, even
// once other files are open, so a reader holding a stale handle cannot read,
// move in or close a file that someone else opened later.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "mmsystem.h"

namespace {

HMMIO OpenBlock(std::string& block) {
    MMIOINFO info{};
    info.fccIOProc = FOURCC_MEM;
    info.cchBuffer = static_cast<LONG>(block.size());
    info.pchBuffer = block.data();
    return mmioOpenW(nullptr, &info, MMIO_ALLOCBUF | MMIO_READ);
}

TEST(MmioHandles, AClosedHandleDoesNotReachAFileOpenedAfterIt) {
    std::string first = "first", later = "later";
    HMMIO stale = OpenBlock(first);
    ASSERT_NE(stale, nullptr);
    ASSERT_EQ(mmioClose(stale, 0), MMSYSERR_NOERROR);

    // Files opened now may take the closed file's place in memory.
    std::vector<HMMIO> open;
    for (int i = 0; i < 4; ++i) {
        open.push_back(OpenBlock(later));
        ASSERT_NE(open.back(), nullptr);
        EXPECT_NE(open.back(), stale);
    }
    char c = 0;
    EXPECT_EQ(mmioRead(stale, &c, 1), -1);
    EXPECT_EQ(mmioSeek(stale, 2, SEEK_SET), -1);
    EXPECT_EQ(mmioClose(stale, 0), MMSYSERR_INVALHANDLE);
    for (HMMIO h : open) {
        ASSERT_EQ(mmioRead(h, &c, 1), 1);  // each still open, at its start
        EXPECT_EQ(c, 'l');
        EXPECT_EQ(mmioClose(h, 0), MMSYSERR_NOERROR);
    }
}

}  // namespace
