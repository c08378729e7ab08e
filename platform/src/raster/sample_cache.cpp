/*
 * Keeps the samples of upright quads from batch to batch in one process-wide cache, keyed by every
 * input that decides them. AttachKeptSamples runs first for each batch. A shape met for the first
 * time is only remembered. A shape met again gets storage and a SampleJob, and from then on its
 * quads point at the kept samples. RunSampleJob must fill each job's storage before those quads
 * are drawn; storage is counted in 32-bit words against a fixed budget, and shapes the current
 * batch has not used are let go when the budget or the shape count runs out.
 */
#include "raster/sample_cache.h"

#include <unordered_map>

#include "raster/band_draw.h"

namespace platform {
namespace {

constexpr size_t kMaxShapeSamples = size_t{1} << 20;  // a shape of 4 MiB at most
constexpr size_t kBudget = size_t{16} << 20;          // samples kept in all: 64 MiB
constexpr size_t kMaxShapes = size_t{1} << 16;        // shapes remembered

// Two quads with equal Shapes get the same samples wherever they lie on the target, because u and
// v are taken at the first full pixel rather than at the quad's origin.
struct Shape {
    uint64_t texture;
    const TextureLevel* level;
    int left, top, right, bottom;
    int64_t ux, vy, u, v;  // steps, and the texel coordinates of the first pixel
    int width, height;
    bool linear;

    bool operator==(const Shape&) const = default;
};

struct ShapeHash {
    size_t operator()(const Shape& s) const {
        // Seeds from the texture id, then folds in each other field by xor and multiply, mixing
        // high bits down after each step; the level's address takes part, so one texture at two
        // levels hashes apart.
        uint64_t h = s.texture * 0x9E3779B97F4A7C15ull;
        for (int64_t part : {int64_t(reinterpret_cast<uintptr_t>(s.level)), int64_t(s.left),
                             int64_t(s.top), int64_t(s.right), int64_t(s.bottom), s.ux, s.vy, s.u,
                             s.v, int64_t(s.width), int64_t(s.height), int64_t(s.linear)}) {
            h = (h ^ uint64_t(part)) * 0x100000001B3ull;
            h ^= h >> 29;
        }
        return size_t(h);
    }
};

// What a shape's samples and row spans take of the budget, in 32-bit words.
size_t KeptWords(size_t samples, size_t rows) {
    return samples + rows * (sizeof(SampleSpan) / 4);
}

struct Kept {
    std::vector<uint32_t> samples;  // empty until met a second time
    std::vector<SampleSpan> spans;  // a row's samples that are not 0
    // The batch that last met this shape; DropStale keeps only shapes whose value equals the
    // current batch.
    uint64_t lastBatch = 0;

    size_t Words() const { return KeptWords(samples.size(), spans.size()); }
};

struct Cache {
    std::unordered_map<Shape, Kept, ShapeHash> shapes;
    size_t samples = 0;
    uint64_t batch = 0;

    // Lets go of the shapes this batch has not used.
    void DropStale() {
        for (auto it = shapes.begin(); it != shapes.end();) {
            if (it->second.lastBatch == batch) {
                ++it;
                continue;
            }
            samples -= it->second.Words();
            it = shapes.erase(it);
        }
    }
};

Cache& TheCache() {
    static Cache cache;
    return cache;
}

}  // namespace

void AttachKeptSamples(RasterQuad* quads, size_t count, std::vector<SampleJob>& jobs) {
    jobs.clear();
    Cache& cache = TheCache();
    ++cache.batch;
    for (size_t i = 0; i < count; ++i) {
        RasterQuad& quad = quads[i];
        // Cleared first so a quad that is not cached in this batch is drawn normally rather than
        // through a pointer left from an earlier batch.
        quad.samples = nullptr;
        quad.sampleSpans = nullptr;
        if (quad.kind != QuadKind::Upright) continue;
        const int width = quad.fullColumnEnd - quad.fullColumnBegin;
        const int height = quad.fullRowEnd - quad.fullRowBegin;
        // Multiplied in size_t so a large quad cannot overflow int; shapes over kMaxShapeSamples
        // are neither kept nor remembered.
        const size_t size = size_t(width) * size_t(height);
        if (size > kMaxShapeSamples) continue;
        // u and v are moved to the first full column and row: with u0 = 100, ux = 256 and
        // fullColumnBegin = 3, u is 868 for any quad whose first full pixel falls there.
        const Shape shape{quad.texture,
                          quad.level,
                          quad.left,
                          quad.top,
                          quad.right,
                          quad.bottom,
                          quad.ux,
                          quad.vy,
                          quad.u0 + quad.ux * quad.fullColumnBegin,
                          quad.v0 + quad.vy * quad.fullRowBegin,
                          width,
                          height,
                          quad.linear};
        if (cache.shapes.size() >= kMaxShapes) cache.DropStale();
        // Adds an empty Kept only when the shape is new; references to unordered_map elements stay
        // valid across later inserts, so kept and its data pointers survive the rest of the loop.
        auto [it, first] = cache.shapes.try_emplace(shape);
        Kept& kept = it->second;
        const bool sampled = !kept.samples.empty();
        kept.lastBatch = cache.batch;
        if (first) continue;  // met once: drawn as it is
        if (!sampled) {
            // One sample per pixel plus kSamplesPastEnd after the last, and one span per row.
            const size_t words = KeptWords(size + kSamplesPastEnd, size_t(height));
            // Over budget, stale shapes are dropped and the check repeated; if still over, the
            // quad is drawn unsampled and the shape, with empty samples, is tried again the next
            // time it is met.
            if (cache.samples + words > kBudget) cache.DropStale();
            if (cache.samples + words > kBudget) continue;
            kept.samples.resize(size + kSamplesPastEnd);
            kept.spans.resize(size_t(height));
            cache.samples += kept.Words();
            // Later quads of this shape in the same batch find samples no longer empty, so they
            // share these pointers without a second job.
            jobs.push_back(SampleJob{&quad, kept.samples.data(), kept.spans.data()});
        }
        quad.samples = kept.samples.data();
        quad.sampleSpans = kept.spans.data();
    }
}

// Samples lie row after row, width to a row; each span is narrowed past leading and trailing zero
// samples, so a row 0,0,5,0,7,0 gives {2,5} and an all-zero row gives {width,width}, an empty
// span.
void RunSampleJob(const SampleJob& job) {
    const RasterQuad& quad = *job.quad;
    SampleUprightQuad(quad, job.out);
    const int width = quad.fullColumnEnd - quad.fullColumnBegin;
    const int height = quad.fullRowEnd - quad.fullRowBegin;
    for (int y = 0; y < height; ++y) {
        const uint32_t* row = job.out + size_t(y) * size_t(width);
        int begin = 0, end = width;
        while (begin < end && row[begin] == 0) ++begin;
        while (end > begin && row[end - 1] == 0) --end;
        job.spans[y] = SampleSpan{begin, end};
    }
}

// Frees every kept vector, so samples pointers set on quads by earlier AttachKeptSamples calls
// must no longer be used.
void ForgetKeptSamples() {
    Cache& cache = TheCache();
    cache.shapes.clear();
    cache.samples = 0;
}

}  // namespace platform
