// Linear stretching in two passes: each source row needed is first blended across
// (two neighbouring pixels, 16 bits a channel, exact), then each output row blends the
// two rows above and below it. In the SSE2 variant (image/simd_variant) each pass works
// on whole pixels at a time, in the AVX2 one on twice as many, and in the plain one on
// one channel at a time, all with the same arithmetic.
#include "platform/image/scale.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/image/copy_out.h"
#include "platform/image/simd_variant.h"

#if defined(PLATFORM_X86_KERNELS)
#include <immintrin.h>
#endif

namespace platform {
namespace {

// One output pixel's source pixel along an axis and the weight in 1/256 (0 to 255) of
// the next one, which is only read when the weight is not 0 (a weight that rounds to
// 256 takes the next pixel alone).
struct Tap {
    int first;
    uint32_t weight;
};

std::vector<Tap> WorkOutTaps(int sourceSize, int destSize) {
    std::vector<Tap> taps(static_cast<size_t>(destSize));
    const double step = static_cast<double>(sourceSize) / destSize;
    for (int i = 0; i < destSize; ++i) {
        const double f = std::clamp((i + 0.5) * step - 0.5, 0.0, sourceSize - 1.0);
        Tap& t = taps[static_cast<size_t>(i)];
        t.first = static_cast<int>(f);
        t.weight = static_cast<uint32_t>((f - t.first) * 256.0 + 0.5);
        if (t.weight == 256) {
            t.first += 1;
            t.weight = 0;
        }
    }
    return taps;
}

// The taps of a stretch, kept for the last few sizes each thread asked for: a picture
// redrawn in parts asks for the same ones for every part.
std::shared_ptr<const std::vector<Tap>> Taps(int sourceSize, int destSize) {
    struct Kept {
        int sourceSize = -1, destSize = -1;
        std::shared_ptr<const std::vector<Tap>> taps;
    };
    thread_local std::array<Kept, 4> kept;
    thread_local size_t next = 0;
    for (const Kept& k : kept) {
        if (k.sourceSize == sourceSize && k.destSize == destSize) return k.taps;
    }
    Kept& k = kept[next];
    next = (next + 1) % kept.size();
    k = Kept{sourceSize, destSize, std::make_shared<const std::vector<Tap>>(WorkOutTaps(sourceSize, destSize))};
    return k.taps;
}

// The blend of two rows blended across, back to 8 bits; the same arithmetic as the
// SSE2 pass (its high-half multiplies drop the same low bits).
inline uint8_t Down(uint16_t top, uint16_t bottom, uint32_t weight) {
    if (weight == 0) return static_cast<uint8_t>((top + 128u) >> 8);
    const uint32_t t = (top * ((256 - weight) << 8)) >> 16;
    const uint32_t b = (bottom * (weight << 8)) >> 16;
    return static_cast<uint8_t>(std::min<uint32_t>((t + b + 128) >> 8, 255));
}

// Stretches to at least this many bytes write their pixels past the cache with the AVX2
// kernels: so large a stretch is a whole window's picture, read next by the display
// server, or a picture made once, and through the cache it would only push out what is
// read next. A smaller one is quicker through the cache.
constexpr size_t kPastCacheFrom = size_t{4} << 20;

// Each tap's weights for its two pixels' four channels side by side, as 16-bit lanes.
struct alignas(16) Lanes {
    uint16_t lane[8];
};

std::vector<Lanes> AcrossWeights(const std::vector<Tap>& taps) {
    std::vector<Lanes> weights(taps.size());
    for (size_t i = 0; i < taps.size(); ++i) {
        const auto keep = static_cast<uint16_t>(256 - taps[i].weight), take = static_cast<uint16_t>(taps[i].weight);
        weights[i] = Lanes{{keep, keep, keep, keep, take, take, take, take}};
    }
    return weights;
}

// Four neighbouring output pixels of a row blended across with AVX2: the eight source
// pixels from `first` on, rearranged by `pick` so that each 128-bit lane holds two
// output pixels' first source pixels and then their next ones, and each pixel's weight
// of the next one in its four 16-bit lanes. p·(256 − w) + q·w is worked out as
// p·256 + (q − p)·w, which wraps in 16 bits to the same value. Kept small (`pick` as
// bytes), so that the fours of a row 1716 pixels wide take 20 KB, not 41 KB.
struct alignas(16) Four {
    uint16_t weight[16];
    uint8_t pick[8];
    int first;
};

// The row's fours, or none when a four would need more than eight source pixels (a
// stretch that shrinks to less than about half) or the source rows are narrower than
// eight pixels (a four could read past the next row).
std::vector<Four> AcrossFours(const std::vector<Tap>& taps, int sourceWidth) {
    if (sourceWidth < 8) return {};
    std::vector<Four> fours(taps.size() / 4);
    for (size_t g = 0; g < fours.size(); ++g) {
        Four& f = fours[g];
        const Tap* t = &taps[4 * g];
        f.first = t[0].first;
        if (t[3].first + 1 - f.first > 7) return {};
        for (int k = 0; k < 4; ++k) {
            const int lane = k / 2 * 4 + k % 2;
            f.pick[lane] = static_cast<uint8_t>(t[k].first - f.first);
            f.pick[lane + 2] = static_cast<uint8_t>(t[k].first - f.first + 1);
            for (int c = 0; c < 4; ++c) f.weight[4 * k + c] = static_cast<uint16_t>(t[k].weight);
        }
    }
    return fours;
}

// What the across pass reads besides the source row, worked out once a stretch: the
// taps, and as the variant's kernels need them, their weights side by side and the fours.
struct Across {
    std::vector<Tap> taps;
    std::vector<Lanes> weights;
    std::vector<Four> fours;
    bool readAhead = false;
};

// How far ahead of the pixels being read the source is asked into the cache, for
// pictures of at least kReadAheadFrom bytes. A large picture's rows come from memory,
// and without asking ahead the loads wait for them (a quarter of a 3× play picture's
// stretch); a smaller one is mostly still in the cache, and asking only costs time.
constexpr uintptr_t kReadAhead = 2048;
constexpr size_t kReadAheadFrom = size_t{8} << 20;

// One output pixel's channel of the down pass from lane i of the two rows.
inline uint8_t DownLane(const uint16_t* top, const uint16_t* bottom, uint32_t weight, int i) {
    return (i & 3) == 3 ? 255 : Down(top[i], bottom[i], weight);
}

// The plain variant: each channel on its own.
void AcrossPlain(const uint32_t* source, const Across& plan, uint16_t* out) {
    const auto* row = reinterpret_cast<const uint8_t*>(source);
    for (const Tap& t : plan.taps) {
        // Each channel at most 255 × 256.
        for (int c = 0; c < 4; ++c) {
            *out++ = static_cast<uint16_t>(row[t.first * 4 + c] * (256 - t.weight) +
                                           row[t.first * 4 + 4 + c] * t.weight);
        }
    }
}

void DownPlain(const uint16_t* top, const uint16_t* bottom, uint32_t weight, bool, uint32_t* dest, int width) {
    auto* out = reinterpret_cast<uint8_t*>(dest);
    for (int i = 0; i < width * 4; ++i) out[i] = DownLane(top, bottom, weight, i);
}

#if defined(PLATFORM_X86_KERNELS)
inline __m128i Weights(const Lanes& l) { return _mm_load_si128(reinterpret_cast<const __m128i*>(l.lane)); }

// A tap's pixel and the one to its right as 8 bytes. The pixel to the right is read even
// when it carries no weight, so the row needs one readable pixel after its end.
inline __m128i PairAt(const uint32_t* row, const Tap& t) {
    return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + t.first));
}

// The output pixels of the across pass from the i-th on, two a step: both pairs widened
// to 16 bits, weighted, and each pair's halves added.
void AcrossPairs(const uint32_t* source, const Across& plan, size_t i, uint16_t* out) {
    const __m128i zero = _mm_setzero_si128();
    const std::vector<Tap>& taps = plan.taps;
    const std::vector<Lanes>& weights = plan.weights;
    const size_t n = taps.size();
    for (; i + 2 <= n; i += 2) {
        const __m128i both = _mm_unpacklo_epi64(PairAt(source, taps[i]), PairAt(source, taps[i + 1]));
        const __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(both, zero), Weights(weights[i]));
        const __m128i b = _mm_mullo_epi16(_mm_unpackhi_epi8(both, zero), Weights(weights[i + 1]));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + 4 * i),
                         _mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)));
    }
    if (i < n) {
        const __m128i a = _mm_mullo_epi16(_mm_unpacklo_epi8(PairAt(source, taps[i]), zero), Weights(weights[i]));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out + 4 * i), _mm_add_epi16(a, _mm_srli_si128(a, 8)));
    }
}

void AcrossSse2(const uint32_t* source, const Across& plan, uint16_t* out) { AcrossPairs(source, plan, 0, out); }

// The first output pixels of the across pass, four at a time; returns how many it did.
// Reads up to seven pixels after each four's first source pixel.
template <bool kAhead>
__attribute__((target("avx2"))) size_t BlendFours(const uint32_t* source, const std::vector<Four>& fours,
                                                  uint16_t* out) {
    const __m256i zero = _mm256_setzero_si256();
    for (const Four& f : fours) {
        const uint32_t* from = source + f.first;
        if constexpr (kAhead) {
            _mm_prefetch(reinterpret_cast<const char*>(reinterpret_cast<uintptr_t>(from) + kReadAhead), _MM_HINT_T0);
        }
        const __m256i eight = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(from));
        const __m256i pick = _mm256_cvtepu8_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(f.pick)));
        const __m256i both = _mm256_permutevar8x32_epi32(eight, pick);
        const __m256i p = _mm256_unpacklo_epi8(both, zero);
        const __m256i q = _mm256_unpackhi_epi8(both, zero);
        const __m256i w = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(f.weight));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(out),
                            _mm256_add_epi16(_mm256_slli_epi16(p, 8), _mm256_mullo_epi16(_mm256_sub_epi16(q, p), w)));
        out += 16;
    }
    return 4 * fours.size();
}

// The fours first, then pairs.
void AcrossAvx2(const uint32_t* source, const Across& plan, uint16_t* out) {
    size_t i = 0;
    if (!plan.fours.empty()) {
        i = plan.readAhead ? BlendFours<true>(source, plan.fours, out) : BlendFours<false>(source, plan.fours, out);
    }
    AcrossPairs(source, plan, i, out);
}

// The first lanes of the down pass 16 at a time (four pixels); returns how many it did.
// With kPastCache the pixels go past the cache (out is then 16-byte aligned).
template <bool kPastCache>
int DownFours(const uint16_t* top, const uint16_t* bottom, uint32_t weight, uint8_t* out, int lanes) {
    const __m128i half = _mm_set1_epi16(128);
    const __m128i keep = _mm_set1_epi16(static_cast<short>((256 - weight) << 8));
    const __m128i take = _mm_set1_epi16(static_cast<short>(weight << 8));
    auto blend = [&](const uint16_t* t, const uint16_t* b) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(t));
        if (weight == 0) return _mm_srli_epi16(_mm_add_epi16(a, half), 8);
        const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const __m128i sum = _mm_add_epi16(_mm_mulhi_epu16(a, keep), _mm_mulhi_epu16(c, take));
        return _mm_srli_epi16(_mm_add_epi16(sum, half), 8);
    };
    const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 16 <= lanes; i += 16) {
        const __m128i pixels = _mm_packus_epi16(blend(top + i, bottom + i), blend(top + i + 8, bottom + i + 8));
        if constexpr (kPastCache) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(pixels, opaque));
        } else {
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_or_si128(pixels, opaque));
        }
    }
    return i;
}

// The same 32 lanes at a time (eight pixels) with AVX2.
template <bool kPastCache>
__attribute__((target("avx2"))) int DownEights(const uint16_t* top, const uint16_t* bottom, uint32_t weight,
                                               uint8_t* out, int lanes) {
    const __m256i half = _mm256_set1_epi16(128);
    const __m256i keep = _mm256_set1_epi16(static_cast<short>((256 - weight) << 8));
    const __m256i take = _mm256_set1_epi16(static_cast<short>(weight << 8));
    const __m256i opaque = _mm256_set1_epi32(static_cast<int>(0xFF000000u));
    int i = 0;
    for (; i + 32 <= lanes; i += 32) {
        __m256i blended[2];
        for (int h = 0; h < 2; ++h) {
            const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(top + i + 16 * h));
            __m256i sum = a;
            if (weight != 0) {
                const __m256i c = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(bottom + i + 16 * h));
                sum = _mm256_add_epi16(_mm256_mulhi_epu16(a, keep), _mm256_mulhi_epu16(c, take));
            }
            blended[h] = _mm256_srli_epi16(_mm256_add_epi16(sum, half), 8);
        }
        // Packing works within 128-bit lanes: put the pixels back in order across them.
        const __m256i pixels = _mm256_permute4x64_epi64(_mm256_packus_epi16(blended[0], blended[1]), 0xD8);
        const __m256i done = _mm256_or_si256(pixels, opaque);
        if constexpr (kPastCache) {
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i), _mm256_castsi256_si128(done));
            _mm_stream_si128(reinterpret_cast<__m128i*>(out + i + 16), _mm256_extracti128_si256(done, 1));
        } else {
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(out + i), done);
        }
    }
    return i;
}

// The down pass in vectors: eights first with AVX2, then fours, then the last lanes one
// by one. Only with AVX2 does a stretch past the cache go past it: the pixels up to the
// first 16-byte boundary one by one, as streaming stores need aligned targets, then the
// groups streamed. With SSE2 alone, streaming made the 2× and 3× play stretches 2 to 9 %
// slower (bench_stretch), so its pixels go through the cache.
template <bool kAvx2>
void DownVectors(const uint16_t* top, const uint16_t* bottom, uint32_t weight, bool pastCache, uint32_t* dest,
                 int width) {
    auto* out = reinterpret_cast<uint8_t*>(dest);
    const int lanes = width * 4;
    int i = 0;
    if (kAvx2 && pastCache) {
        for (; i < lanes && reinterpret_cast<uintptr_t>(out + i) % 16 != 0; ++i) {
            out[i] = DownLane(top, bottom, weight, i);
        }
        i += DownEights<true>(top + i, bottom + i, weight, out + i, lanes - i);
        i += DownFours<true>(top + i, bottom + i, weight, out + i, lanes - i);
    } else {
        if constexpr (kAvx2) i = DownEights<false>(top, bottom, weight, out, lanes);
        i += DownFours<false>(top + i, bottom + i, weight, out + i, lanes - i);
    }
    for (; i < lanes; ++i) out[i] = DownLane(top, bottom, weight, i);
}
#endif

// A variant's kernels: whether its across pass reads the weights side by side and the
// fours, the across pass of one source row, and the down pass of one output row (its
// pixels past the cache when pastCache, if the variant streams).
struct StretchKernels {
    bool weights, fours;
    void (*across)(const uint32_t* source, const Across& plan, uint16_t* out);
    void (*down)(const uint16_t* top, const uint16_t* bottom, uint32_t weight, bool pastCache, uint32_t* dest,
                 int width);
};

constexpr StretchKernels kKernels[simd::kVariants] = {
    {false, false, AcrossPlain, DownPlain},
#if defined(PLATFORM_X86_KERNELS)
    {true, false, AcrossSse2, DownVectors<false>},
    {true, true, AcrossAvx2, DownVectors<true>},
    {true, true, AcrossAvx2, DownVectors<true>},
#endif
};

}  // namespace

void StretchLinear(const Surface& source, uint32_t* dest, int pitchPixels, int width, int height) {
    StretchLinear(source, dest, pitchPixels, width, height, PixelRect{0, 0, width, height});
}

void StretchLinear(const Surface& source, uint32_t* dest, int pitchPixels, int width, int height, PixelRect part) {
    part = {std::max(part.x0, 0), std::max(part.y0, 0), std::min(part.x1, width), std::min(part.y1, height)};
    if (source.Empty() || part.Empty()) return;
    const StretchKernels& kernels = simd::Pick(kKernels);
    const auto allAcross = Taps(source.width, width);
    Across across;
    across.taps.assign(allAcross->begin() + part.x0, allAcross->begin() + part.x1);
    if (kernels.weights) across.weights = AcrossWeights(across.taps);
    if (kernels.fours) across.fours = AcrossFours(across.taps, source.width);
    across.readAhead = static_cast<size_t>(source.width) * 4 * source.height >= kReadAheadFrom;
    const auto keptDown = Taps(source.height, height);
    const std::vector<Tap>& down = *keptDown;
    const int partWidth = part.x1 - part.x0;
    const bool pastCache = static_cast<size_t>(width) * 4 * height >= kPastCacheFrom;
    // Two source rows blended across, each kept while the output rows still use it.
    std::vector<uint16_t> rows[2];
    int rowOf[2] = {-1, -1};
    for (auto& r : rows) r.resize(static_cast<size_t>(partWidth) * 4);
    // The last row with pixels after its end (a pair reads one, a four up to seven):
    // every other row has the next row's.
    std::vector<uint32_t> lastRow(source.Row(source.height - 1), source.Row(source.height - 1) + source.width);
    lastRow.resize(lastRow.size() + 7, 0);
    auto blended = [&](int y) -> const uint16_t* {
        for (int i = 0; i < 2; ++i) {
            if (rowOf[i] == y) return rows[i].data();
        }
        // Replace the row further up: output rows move down the source.
        const int slot = rowOf[0] < rowOf[1] ? 0 : 1;
        const uint32_t* row = y == source.height - 1 ? lastRow.data() : source.Row(y);
        kernels.across(row, across, rows[slot].data());
        rowOf[slot] = y;
        return rows[slot].data();
    };
    for (int y = part.y0; y < part.y1; ++y) {
        const Tap& t = down[static_cast<size_t>(y)];
        // The lower row first: taking it can only push out a row above both.
        const uint16_t* bottom = t.weight ? blended(t.first + 1) : nullptr;
        const uint16_t* top = blended(t.first);
        kernels.down(top, bottom ? bottom : top, t.weight, pastCache,
                     dest + static_cast<ptrdiff_t>(y) * pitchPixels + part.x0, partWidth);
    }
    if (pastCache) FinishCopyOut();
}

PixelRect StretchedArea(PixelRect area, int sourceWidth, int sourceHeight, int width, int height) {
    // Output pixel i reads source pixel first, and first + 1 when its weight is not 0.
    auto reach = [](int from, int to, int sourceSize, int size, int* lo, int* hi) {
        const auto kept = Taps(sourceSize, size);
        const std::vector<Tap>& taps = *kept;
        *lo = size;
        *hi = 0;
        for (int i = 0; i < size; ++i) {
            const Tap& t = taps[static_cast<size_t>(i)];
            const int last = t.weight ? t.first + 1 : t.first;
            if (last >= from && t.first < to) {
                *lo = std::min(*lo, i);
                *hi = i + 1;
            }
        }
    };
    if (area.Empty() || sourceWidth <= 0 || sourceHeight <= 0) return {};
    PixelRect out;
    reach(area.x0, area.x1, sourceWidth, width, &out.x0, &out.x1);
    reach(area.y0, area.y1, sourceHeight, height, &out.y0, &out.y1);
    return out.Empty() ? PixelRect{} : out;
}

std::vector<PixelRect> RestretchDamage(const Surface& picture, const Damage& damage, uint32_t* dest, int pitchPixels,
                                       int width, int height) {
    std::vector<PixelRect> redone;
    const bool sameSize = width == picture.width && height == picture.height;
    for (const PixelRect& rect : damage.rects) {
        const PixelRect area = sameSize ? rect : StretchedArea(rect, picture.width, picture.height, width, height);
        if (area.Empty()) continue;
        if (sameSize) {
            for (int y = area.y0; y < area.y1; ++y) {
                CopyOut(dest + static_cast<ptrdiff_t>(y) * pitchPixels + area.x0, picture.Row(y) + area.x0,
                        static_cast<size_t>(area.x1 - area.x0));
            }
        } else {
            StretchLinear(picture, dest, pitchPixels, width, height, area);
        }
        redone.push_back(area);
    }
    FinishCopyOut();
    return redone;
}

Surface ScaleLinear(const Surface& source, int width, int height) {
    Surface out(std::max(0, width), std::max(0, height));
    if (source.Empty() || out.Empty()) return out;
    if (source.width == width && source.height == height) {
        for (int y = 0; y < height; ++y) std::copy_n(source.Row(y), width, out.Row(y));
        return out;
    }
    StretchLinear(source, out.pixels.data(), width, width, height);
    return out;
}

Surface ScaleNearest(const Surface& source, int factor) {
    if (factor <= 1) return source;
    Surface out(source.width * factor, source.height * factor);
    ScaleNearest(source, factor, PixelRect{0, 0, source.width, source.height}, &out);
    return out;
}

void ScaleNearest(const Surface& source, int factor, PixelRect area, Surface* out) {
    area = {std::max(area.x0, 0), std::max(area.y0, 0), std::min(area.x1, source.width),
            std::min(area.y1, source.height)};
    if (area.Empty()) return;
    const ptrdiff_t from = static_cast<ptrdiff_t>(area.x0) * factor;
    const size_t blocks = static_cast<size_t>(area.x1 - area.x0) * factor;
    for (int y = area.y0; y < area.y1; ++y) {
        const uint32_t* src = source.Row(y);
        uint32_t* first = out->Row(y * factor) + from;
        for (int x = area.x0; x < area.x1; ++x) {
            std::fill_n(first + static_cast<ptrdiff_t>(x - area.x0) * factor, factor, src[x]);
        }
        for (int copy = 1; copy < factor; ++copy) std::copy_n(first, blocks, out->Row(y * factor + copy) + from);
    }
}

}  // namespace platform
