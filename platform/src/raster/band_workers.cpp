#include "raster/band_workers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "raster/sample_cache.h"

namespace platform {
namespace {

// Below this many pixels in all, waking the workers costs more than it saves.
constexpr size_t kPixelsWorthSharing = 32 * 1024;
// A band takes 1 / (threads * kShareOfRowsLeft) of the rows not yet taken,
// and at least kThinnestBand rows.
constexpr int kShareOfRowsLeft = 2;
constexpr int kThinnestBand = 8;

// A task's work on one item, without allocating: a function and its context.
struct ItemWork {
    void (*call)(const void* context, int item);
    const void* context;

    template <class F>
    static ItemWork Of(const F& function) {
        return ItemWork{
            [](const void* context, int item) { (*static_cast<const F*>(context))(item); },
            &function};
    }
    void operator()(int item) const { call(context, item); }
};

#ifdef __EMSCRIPTEN__
// The caller's hold on the lock. In a page the caller is the browser's main
// thread, which may not sleep on a lock (the browser warns and stalls): it spins.
struct CallerLock {
    explicit CallerLock(std::mutex& mutex) : mutex_(mutex) {
        while (!mutex_.try_lock()) {
        }
    }
    ~CallerLock() { mutex_.unlock(); }
    CallerLock(const CallerLock&) = delete;
    CallerLock& operator=(const CallerLock&) = delete;

private:
    std::mutex& mutex_;
};
#else
using CallerLock = std::lock_guard<std::mutex>;
#endif

// The caller's thread and a worker a further core, taking items of a task
// until none is left.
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

    // Runs item(0) to item(items - 1) with helpers more threads besides the caller's.
    // It returns once every item is done and no helper is inside the task; a
    // helper that has not woken by then is not waited for and joins no more.
    void Run(const ItemWork& item, int items, unsigned helpers) {
        Start(item, items, helpers);
        Finish();
    }

    // The two halves of Run: Start hands the task to the helpers and returns
    // (item must live until Finish); Finish takes what is left on the caller's
    // thread and returns when all is done. One task at a time.
    void Start(const ItemWork& item, int items, unsigned helpers) {
        {
            CallerLock lock(mutex_);
            item_ = &item;
            items_ = items;
            nextItem_ = 0;
            done_ = 0;
            wanted_ = std::min<unsigned>(helpers, unsigned(threads_.size()));
            ++generation_;
        }
        wake_.notify_all();
    }

    void Finish() {
        const int items = items_;
        TakeItems(*item_, items);
        WaitUntil([&] { return done_.load(std::memory_order_acquire) == items; });
        {
            CallerLock lock(mutex_);
            wanted_ = 0;
        }
        WaitUntil([&] { return inside_.load(std::memory_order_acquire) == 0; });
    }

private:
    template <class Condition>
    void WaitUntil(const Condition& condition) {
#ifdef __EMSCRIPTEN__
        // A page's main thread may not sleep: it polls, leaving the lock to the helpers.
        while (!condition()) {
        }
#else
        std::unique_lock lock(mutex_);
        finished_.wait(lock, condition);
#endif
    }

    // Wakes the caller if it sleeps on a condition that has just come true.
    void Tell() {
#ifndef __EMSCRIPTEN__
        { std::lock_guard lock(mutex_); }
        finished_.notify_all();
#endif
    }

    void TakeItems(const ItemWork& item, int items) {
        for (;;) {
            const int next = nextItem_.fetch_add(1, std::memory_order_relaxed);
            if (next >= items) return;
            item(next);
            if (done_.fetch_add(1, std::memory_order_acq_rel) + 1 == items) Tell();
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
            ++inside_;
            const ItemWork* item = item_;
            const int items = items_;
            lock.unlock();
            TakeItems(*item, items);
            lock.lock();
            if (inside_.fetch_sub(1, std::memory_order_acq_rel) == 1) finished_.notify_all();
        }
    }

    std::vector<std::thread> threads_;
    std::mutex mutex_;
    std::condition_variable wake_, finished_;
    const ItemWork* item_ = nullptr;
    int items_ = 0;
    std::atomic<int> nextItem_{0};
    std::atomic<int> done_{0};         // items of the current task done
    unsigned wanted_ = 0;              // helpers that may still join the current task
    std::atomic<unsigned> inside_{0};  // helpers in a task
    uint64_t generation_ = 0;
    bool stopping_ = false;
};

Workers& TheWorkers() {
#ifdef __EMSCRIPTEN__
    // Kept to the end: a page ends its worker threads itself, and its main
    // thread may not wait on them.
    static Workers& workers = *new Workers;
#else
    static Workers workers;
#endif
    return workers;
}

// Runs items on threads threads (the caller's included), or all on the caller's.
template <class F>
void Share(const F& function, int items, unsigned threads) {
    if (threads <= 1 || items <= 1) {
        for (int i = 0; i < items; ++i) function(i);
        return;
    }
    TheWorkers().Run(ItemWork::Of(function), items, threads - 1);
}

// A batch cut into bands, each with the list of the quads that reach it, in
// order; the bands are drawn by Draw(band), which fills them first if asked.
// Bands are taken in order and grow thinner towards the bottom (each a
// share of the rows left), so the threads run out of work at nearly the same
// moment: no thread waits long on another's last band.
struct BandedBatch {
    RasterTarget target;
    RasterQuad* quads = nullptr;  // their kept samples are attached before drawing
    size_t count = 0;
    std::optional<uint32_t> fill;
    std::vector<int> bandStart;  // where each band begins, then the end of the last
    std::vector<int> bandOfRow;  // each row's band, for listing a quad's bands at once
    std::vector<std::vector<uint32_t>> listed;  // kept from batch to batch

    void Cut(unsigned threads) {
        Size(threads);
        List();
    }

    // The bands' rows, for threads threads.
    void Size(unsigned threads) {
        bandStart.assign(1, 0);
        bandOfRow.resize(size_t(target.height));
        for (int start = 0; start < target.height;) {
            const int left = target.height - start;
            const int share =
                (left + int(threads) * kShareOfRowsLeft - 1) / (int(threads) * kShareOfRowsLeft);
            const int end = start + std::min(left, std::max(kThinnestBand, share));
            std::fill(bandOfRow.begin() + start, bandOfRow.begin() + end,
                      int(bandStart.size()) - 1);
            bandStart.push_back(end);
            start = end;
        }
    }

    int Bands() const { return int(bandStart.size()) - 1; }

    // Each band's list of the quads that reach it.
    void List() {
        if (listed.size() < size_t(Bands())) listed.resize(size_t(Bands()));
        for (int band = 0; band < Bands(); ++band) listed[size_t(band)].clear();
        for (size_t i = 0; i < count; ++i) {
            const int rowBegin = std::max(0, quads[i].rowBegin);
            const int rowEnd = std::min(target.height, quads[i].rowEnd);
            if (rowBegin >= rowEnd) continue;
            const int last = bandOfRow[size_t(rowEnd - 1)];
            for (int band = bandOfRow[size_t(rowBegin)]; band <= last; ++band) {
                listed[size_t(band)].push_back(uint32_t(i));
            }
        }
    }

    void Draw(int band) const {
        const std::vector<uint32_t>& mine = listed[size_t(band)];
        const int first = bandStart[size_t(band)], end = bandStart[size_t(band) + 1];
        if (fill) {
            std::fill(target.pixels + size_t(first) * size_t(target.width),
                      target.pixels + size_t(end) * size_t(target.width), *fill);
        }
        DrawListedQuadsInBand(target, quads, mine.data(), mine.size(), first, end);
    }
};

// Samples the shapes met a second time (see sample_cache.h), on threads threads.
void SampleKeptShapes(RasterQuad* quads, size_t count, unsigned threads) {
    static std::vector<SampleJob> jobs;  // kept from batch to batch
    AttachKeptSamples(quads, count, jobs);
    Share([&](int i) { RunSampleJob(jobs[size_t(i)]); }, int(jobs.size()), threads);
}

// Draws the batch on threads threads, or on the caller's alone (threads <= 1).
void DrawBatch(BandedBatch& batch, unsigned threads) {
    SampleKeptShapes(batch.quads, batch.count, threads);
    if (threads <= 1) {
        const RasterTarget& target = batch.target;
        if (batch.fill) {
            std::fill_n(target.pixels, size_t(target.width) * size_t(target.height), *batch.fill);
        }
        DrawQuadsInBand(target, batch.quads, batch.count, 0, target.height);
        return;
    }
    batch.Cut(threads);
    Share([&](int band) { batch.Draw(band); }, batch.Bands(), threads);
}

size_t PixelsUpTo(const RasterQuad* quads, size_t count, size_t enough) {
    size_t pixels = 0;
    for (size_t i = 0; i < count && pixels < enough; ++i) {
        pixels += size_t(quads[i].rowEnd - quads[i].rowBegin) *
                  size_t(quads[i].columnEnd - quads[i].columnBegin);
    }
    return pixels;
}

// The batch drawn behind the caller, if one was started and not finished.
// Its quads, their kept samples and its bands' lists are made by the first
// thread to take a band, a worker as a rule, so the caller goes on at once;
// the others wait.
struct Behind {
    BandedBatch batch;
    std::vector<QuadDraw> draws;
    std::vector<RasterQuad> quads;
    std::optional<ItemWork> work;     // set while the workers draw it
    std::atomic<int> preparation{0};  // 0: not begun, 1: under way, 2: done

    void Draw(int band) {
        int expected = 0;
        if (preparation.compare_exchange_strong(expected, 1, std::memory_order_acquire)) {
            SetUp();
            SampleKeptShapes(batch.quads, batch.count, 1);
            batch.List();
            preparation.store(2, std::memory_order_release);
        } else {
            while (preparation.load(std::memory_order_acquire) != 2) {
            }
        }
        batch.Draw(band);
    }

    void SetUp() {
        SetUpQuads(draws, batch.target.width, batch.target.height, quads);
        batch.quads = quads.data();
        batch.count = quads.size();
    }
};

Behind& TheBehind() {
    static Behind& behind = *new Behind;  // workers may still read it at exit
    return behind;
}

}  // namespace

void DrawQuads(const RasterTarget& target, RasterQuad* quads, size_t count, unsigned threads) {
    FinishDrawingBehind();
    if (count == 0 || target.width <= 0 || target.height <= 0) return;
    const bool automatic = threads == 0;
    threads = automatic ? TheWorkers().Cores() : std::min(threads, TheWorkers().Cores());
    if (automatic && PixelsUpTo(quads, count, kPixelsWorthSharing) < kPixelsWorthSharing) {
        threads = 1;
    }
    static BandedBatch batch;
    batch.target = target;
    batch.quads = quads;
    batch.count = count;
    batch.fill.reset();
    DrawBatch(batch, threads);
}

bool CanDrawBehind() {
    return TheWorkers().Cores() > 1;
}

void StartDrawingBehind(const RasterTarget& target, std::optional<uint32_t> fill,
                        std::vector<QuadDraw>& draws) {
    FinishDrawingBehind();
    Behind& behind = TheBehind();
    behind.draws.swap(draws);
    draws.clear();
    BandedBatch& batch = behind.batch;
    batch.target = target;
    batch.quads = nullptr;
    batch.count = 0;
    batch.fill = fill;
    if (target.width <= 0 || target.height <= 0) return;
    const unsigned threads = TheWorkers().Cores();
    if (threads <= 1) {
        behind.SetUp();
        DrawBatch(batch, 1);
        return;
    }
    batch.Size(threads);
    behind.preparation.store(0, std::memory_order_relaxed);
    behind.work = ItemWork{[](const void*, int band) { TheBehind().Draw(band); }, nullptr};
    TheWorkers().Start(*behind.work, batch.Bands(), threads - 1);
}

void FinishDrawingBehind() {
    Behind& behind = TheBehind();
    if (!behind.work) return;
    TheWorkers().Finish();
    behind.work.reset();
}

}  // namespace platform
