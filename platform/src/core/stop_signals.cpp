#include "core/stop_signals.h"

#include <atomic>
#include <csignal>
#include <initializer_list>

namespace platform {
namespace {

volatile std::sig_atomic_t signalled = 0;
std::atomic<bool> taken{false};

extern "C" void NoteStopSignal(int) {
    signalled = 1;
}

}  // namespace

void CatchStopSignals() {
    static const bool installed = [] {
        struct sigaction action {};
        action.sa_handler = NoteStopSignal;
        sigemptyset(&action.sa_mask);
        // One-shot: the second signal takes its default action and ends the process.
        action.sa_flags = SA_RESETHAND | SA_RESTART;
        for (int sig : {SIGINT, SIGTERM}) {
            struct sigaction previous {};
            // A signal the parent set to be ignored (nohup, a background job) stays ignored.
            if (sigaction(sig, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
            sigaction(sig, &action, nullptr);
        }
        return true;
    }();
    (void)installed;
}

bool StopRequested() {
    return signalled != 0;
}

bool TakeStopRequest() {
    return signalled != 0 && !taken.exchange(true);
}

}  // namespace platform
