/*
 * Keeps the one finisher the device installs; until one is set, finishing does nothing.
 */
#include "core/pending_frame.h"

namespace platform {
namespace {

void (*finisher)() = nullptr;

}  // namespace

void SetPendingFrameFinisher(void (*finish)()) {
    finisher = finish;
}

void FinishPendingFrame() {
    if (finisher) finisher();
}

}  // namespace platform
