#include "raster/band_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {
namespace {

// Below this many pixels in all, waking the workers costs more than it saves.
constexpr size_t kPixelsWorthSharing = 32 * 1024;
constexpr int kBandsPerThread = 4;

struct Job {
    RasterTarget target;
    const RasterQuad* quads = nullptr;
    size_t count = 0;
    int bandRows = 0;
    int bands = 0;
};

class Workers {
public:
    Workers() {
        const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
        for (unsigned i = 1; i < cores; ++i) threads_.emplace_back([this] { Serve(); });
    }

    ~Workers() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        for (std::thread& thread : threads_) thread.join();
    }

    unsigned Cores() const { return unsigned(threads_.size()) + 1; }

    // Runs the job with helpers more threads besides the caller's.
    void Run(const Job& job, unsigned helpers) {
        {
            std::lock_guard lock(mutex_);
            job_ = job;
            nextBand_ = 0;
            wanted_ = helpers;
            busy_ = 0;
            ++generation_;
        }
        wake_.notify_all();
        DrawBands(job);
        std::unique_lock lock(mutex_);
        finished_.wait(lock, [this] { return wanted_ == 0 && busy_ == 0; });
    }

private:
    void DrawBands(const Job& job) {
        for (;;) {
            const int band = nextBand_.fetch_add(1, std::memory_order_relaxed);
            if (band >= job.bands) return;
            const int first = band * job.bandRows;
            DrawQuadsInBand(job.target, job.quads, job.count, first,
                            std::min(job.target.height, first + job.bandRows));
        }
    }

    void Serve() {
        uint64_t seen = 0;
        std::unique_lock lock(mutex_);
        for (;;) {
            wake_.wait(lock, [&] { return stopping_ || (generation_ != seen && wanted_ > 0); });
            if (stopping_) return;
            seen = generation_;
            --wanted_;
            ++busy_;
            const Job job = job_;
            lock.unlock();
            DrawBands(job);
            lock.lock();
            --busy_;
            if (wanted_ == 0 && busy_ == 0) finished_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    Job job_;
    std::atomic<int> nextBand_{0};
    unsigned wanted_ = 0;  // helpers still to join the current job
    unsigned busy_ = 0;    // helpers drawing it
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

Workers& TheWorkers() {
    static Workers workers;
    return workers;
}

}  // namespace

void DrawQuads(const RasterTarget& target, const RasterQuad* quads, size_t count,
               unsigned threads) {
    if (count == 0 || target.width <= 0 || target.height <= 0) return;
    size_t pixels = 0;
    for (size_t i = 0; i < count && pixels < kPixelsWorthSharing; ++i) {
        pixels += size_t(quads[i].rowEnd - quads[i].rowBegin) *
                  size_t(quads[i].columnEnd - quads[i].columnBegin);
    }
    const bool automatic = threads == 0;
    threads = automatic ? TheWorkers().Cores() : std::min(threads, TheWorkers().Cores());
    if (threads <= 1 || (automatic && pixels < kPixelsWorthSharing)) {
        DrawQuadsInBand(target, quads, count, 0, target.height);
        return;
    }
    Job job{target, quads, count, 0, 0};
    const int bands = std::min(target.height, int(threads) * kBandsPerThread);
    job.bandRows = (target.height + bands - 1) / bands;
    job.bands = (target.height + job.bandRows - 1) / job.bandRows;
    TheWorkers().Run(job, threads - 1);
}

}  // namespace platform
