// The rasteriser: fills a screen-aligned rectangle with point-sampled, wrapped texels,
// modulated by the vertex colour, through the alpha test, the depth test and the
// blend. Pixel centres lie on integer coordinates and edges follow the top-left rule,
// so a rectangle covers the pixels whose centre lies in [x0, x1) × [y0, y1): 32 pixels
// at x 0 cover 0..31, and at x 12.0625 cover 13..44, with no gaps between neighbours.
//
// At render scale k each of those pixels becomes k × k device pixels: device pixel j
// is covered when the game's pixel floor(j / k) is, and samples the texture at the
// game's position j / k (its top-left corner), with the texel rounding's tolerance
// taken in the game's pixels; covered pixels whose corner lies past the far edge take
// the texel of the last one inside. A k-times texture drawn 1:1 thus shows each of its
// texels once, and a picture enlarged k times shows what 1× shows, enlarged.
#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/d3d/shade_row.h"
#include "platform/d3d/software_device.h"

namespace platform::d3d {
namespace {

constexpr DWORD kZWriteEnable = 14;
constexpr DWORD kZFunc = 23;

bool Compare(DWORD func, double a, double b) {
    switch (func) {
        case D3DCMP_NEVER: return false;
        case D3DCMP_LESS: return a < b;
        case D3DCMP_EQUAL: return a == b;
        case D3DCMP_LESSEQUAL: return a <= b;
        case D3DCMP_GREATER: return a > b;
        case D3DCMP_NOTEQUAL: return a != b;
        case D3DCMP_GREATEREQUAL: return a >= b;
        default: return true;
    }
}

// One blend factor for one channel, in 0..255.
uint32_t Factor(DWORD blend, uint32_t srcChannel, uint32_t srcAlpha, uint32_t dstChannel) {
    switch (blend) {
        case D3DBLEND_ZERO: return 0;
        case D3DBLEND_ONE: return 255;
        case D3DBLEND_SRCCOLOR: return srcChannel;
        case D3DBLEND_INVSRCCOLOR: return 255 - srcChannel;
        case D3DBLEND_SRCALPHA: return srcAlpha;
        case D3DBLEND_INVSRCALPHA: return 255 - srcAlpha;
        case D3DBLEND_DESTALPHA: return 255;  // the back buffer has no alpha: it reads as opaque
        case D3DBLEND_INVDESTALPHA: return 0;
        case D3DBLEND_DESTCOLOR: return dstChannel;
        case D3DBLEND_INVDESTCOLOR: return 255 - dstChannel;
        default: return 0;
    }
}

long FloorOf(double t) {
    const long k = static_cast<long>(t);
    return t < static_cast<double>(k) ? k - 1 : k;
}

// One axis of a rectangle: its edges p0 < p1 in the game's pixels, the texture
// coordinates t0 and t1 at them, the texture's size in texels along the axis and the
// render scale.
struct Axis {
    double p0, p1, t0, t1;
    int size, scale;
    // Texture coordinate per game pixel.
    double Step() const { return (t1 - t0) / (p1 - p0); }
    // The last device pixel whose top-left corner lies inside the rectangle. When the
    // far edge is not on a whole pixel of the game's, the device pixels after it are
    // covered but their corners lie outside: they take this one's texel.
    double LastInside() const { return std::ceil(p1 * scale) - 1; }
};

// The texel device pixel `pixel` samples along one axis, before wrapping.
long TexelAt(const Axis& a, double step, double pixel) {
    const double scale = a.scale;
    return FloorOf((a.t0 + (pixel / scale - a.p0) * step) * a.size + 1e-5 * scale);
}

// Texel index for each covered pixel along one axis, with wrap addressing.
void TexelIndices(const Axis& a, int first, int count, int* out) {
    const double step = a.Step();
    const double last = a.LastInside();
    for (int i = 0; i < count; ++i) {
        long k = TexelAt(a, step, std::min<double>(first + i, last));
        if (k < 0 || k >= a.size) {
            k %= a.size;
            if (k < 0) k += a.size;
        }
        out[i] = static_cast<int>(k);
    }
}

// True when the covered pixels step through texels *texel, *texel + 1, ... inside the
// picture: one texel a device pixel with no wrap, so rows can be copied as runs. The
// step may miss the scale by rounding (a third of a texture coordinate); far too little
// to move a texel within any picture.
bool DirectTexels(const Axis& a, int first, int count, int* texel) {
    const double step = a.Step();
    if (std::abs(step * a.size - a.scale) > 1e-12 * a.scale) return false;
    if (first + count - 1 > a.LastInside()) return false;
    const long k0 = TexelAt(a, step, first);
    if (k0 < 0 || k0 + count > a.size) return false;
    *texel = static_cast<int>(k0);
    return true;
}

// The first device pixel along an axis at or after game position p, inside [0, limit].
int DeviceEdge(double p, int scale, int limit) {
    return static_cast<int>(std::clamp(std::ceil(p) * scale, 0.0, static_cast<double>(limit)));
}

// Sprite rows are short: copy up to 128 bytes inline as two blocks of a fixed size that
// overlap in the middle (source and target never overlap), with no loop; leave long
// rows to memcpy.
template <size_t kBlock>
inline void CopyEnds(unsigned char* d, const unsigned char* s, size_t bytes) {
    std::memcpy(d, s, kBlock);
    std::memcpy(d + bytes - kBlock, s + bytes - kBlock, kBlock);
}

inline void CopyTexels(uint32_t* dst, const uint32_t* src, int count) {
    const size_t bytes = static_cast<size_t>(count) * 4;
    auto* d = reinterpret_cast<unsigned char*>(dst);
    const auto* s = reinterpret_cast<const unsigned char*>(src);
    if (bytes <= 8) {
        dst[0] = src[0];
        dst[count - 1] = src[count - 1];
    } else if (bytes <= 16) {
        CopyEnds<8>(d, s, bytes);
    } else if (bytes <= 32) {
        CopyEnds<16>(d, s, bytes);
    } else if (bytes <= 64) {
        CopyEnds<32>(d, s, bytes);
    } else if (bytes <= 128) {
        CopyEnds<64>(d, s, bytes);
    } else {
        std::memcpy(d, s, bytes);
    }
}

// A keyed sprite's rows as the plain copy loop sees them: texel rows (one a pixel along
// x) placed `shift` columns to the right of their texel column, clipped to [t0, t1).
struct KeyedRows {
    uint32_t* pixels;
    size_t stride;
    const uint32_t* texels;
    size_t texStride;
    const Texture::Span* simple;
    const uint8_t* pending;   // rows still to be cleared
    const uint8_t* noDepth;   // rows with no depth left to mark (null: none to mark anywhere)
    const int* rows;          // texel row of each row, or null for row0 + j
    int row0, py0, height, t0, t1, shift;
};

// Copies rows j = from, from + 1, ... while each one is plain: at most one opaque run
// and otherwise clear texels, no clear pending and no depth to mark. Returns the first
// row that is not plain (or height). Kept apart, with its own copy of the rows'
// description that no pixel write can alias, so its loop keeps everything in registers.
[[gnu::noinline]] int CopyPlainRows(const KeyedRows k, int from) {
    for (int j = from; j < k.height; ++j) {
        const int y = k.py0 + j;
        const int row = k.rows ? k.rows[j] : k.row0 + j;
        const Texture::Span span = k.simple[row];
        if (span.start < 0 || k.pending[y] || (k.noDepth && !k.noDepth[y])) return j;
        const int a = std::max(span.start, k.t0);
        const int b = std::min(span.end, k.t1);
        if (a >= b) continue;
        CopyTexels(k.pixels + k.stride * static_cast<size_t>(y) + a + k.shift,
                   k.texels + k.texStride * static_cast<size_t>(row) + a, b - a);
    }
    return k.height;
}

// True when texels [t0, t1) of a texture row are all opaque.
bool OpaqueTexels(const Texture& tex, int row, int t0, int t1) {
    for (const auto& run : tex.Runs(row)) {
        if (run.start < t1 && run.start + run.length > t0 && run.kind != Texture::kOpaque) return false;
    }
    return true;
}

void SetMask(uint64_t* row, int x0, int x1) {
    for (int x = x0; x < x1;) {
        const int word = x >> 6, bit = x & 63;
        const int n = std::min(64 - bit, x1 - x);
        const uint64_t bits = n == 64 ? ~0ull : ((1ull << n) - 1) << bit;
        row[word] |= bits;
        x += n;
    }
}

}  // namespace

bool SoftwareDevice::DepthFastPath(float z) const {
    if (!states_[D3DRS_ZENABLE]) return true;
    if (!depth_.empty() || z != 0.0f) return false;
    // Stored depths are 0 (masked pixels) or 1 (the rest): the fast path holds when the
    // comparison passes against both.
    return Compare(states_[kZFunc], 0.0, 0.0) && Compare(states_[kZFunc], 0.0, 1.0);
}

void SoftwareDevice::MaterializeDepth() {
    if (!depth_.empty()) return;
    const Surface& target = *back_;
    depth_.assign(target.pixels.size(), 1.0f);
    for (int y = 0; y < target.height; ++y) {
        const uint64_t* mask = zeroMask_.data() + static_cast<size_t>(y) * maskStride_;
        for (int x = 0; x < target.width; ++x) {
            if (mask[x >> 6] >> (x & 63) & 1) depth_[static_cast<size_t>(y) * target.width + x] = 0.0f;
        }
    }
    std::fill(zeroMask_.begin(), zeroMask_.end(), 0);
    std::fill(maskRowFull_.begin(), maskRowFull_.end(), 0);
}

void SoftwareDevice::SetDepthMask(int y, int x0, int x1) {
    uint8_t& full = maskRowFull_[static_cast<size_t>(y)];
    if (full) return;
    SetMask(zeroMask_.data() + static_cast<size_t>(y) * maskStride_, x0, x1);
    if (x0 == 0 && x1 == back_->width) full = 1;
}

void SoftwareDevice::Fill(const Quad& q) {
    const Texture* tex = texture_;
    if (!tex || tex->Width() <= 0 || tex->Height() <= 0) return;  // nothing is shown without a picture
    Surface& target = *back_;
    const int px0 = DeviceEdge(q.x0, scale_, target.width);
    const int px1 = DeviceEdge(q.x1, scale_, target.width);
    const int py0 = DeviceEdge(q.y0, scale_, target.height);
    const int py1 = DeviceEdge(q.y1, scale_, target.height);
    if (px0 >= px1 || py0 >= py1) return;
    const int width = px1 - px0;
    const int height = py1 - py0;

    // Texel columns and rows: worked out one by one only where the mapping is not the
    // plain one texel a pixel.
    const Axis alongX{q.x0, q.x1, q.u0, q.u1, tex->Width(), scale_};
    const Axis alongY{q.y0, q.y1, q.v0, q.v1, tex->Height(), scale_};
    int t0 = 0, row0 = 0;
    const bool directX = DirectTexels(alongX, px0, width, &t0);
    const bool directY = DirectTexels(alongY, py0, height, &row0);
    static thread_local std::vector<int> tx, ty;
    auto fillColumns = [&] {
        tx.resize(static_cast<size_t>(width));
        if (directX) {
            for (int i = 0; i < width; ++i) tx[static_cast<size_t>(i)] = t0 + i;
        } else {
            TexelIndices(alongX, px0, width, tx.data());
        }
    };
    if (!directY) {
        ty.resize(static_cast<size_t>(height));
        TexelIndices(alongY, py0, height, ty.data());
    }
    auto rowOf = [&](int j) { return directY ? row0 + j : ty[static_cast<size_t>(j)]; };

    const bool alphaTest = states_[D3DRS_ALPHATESTENABLE];
    const DWORD alphaFunc = states_[D3DRS_ALPHAFUNC];
    const uint32_t alphaRef = states_[D3DRS_ALPHAREF] & 255;
    const bool blend = states_[D3DRS_ALPHABLENDENABLE];
    const DWORD srcBlend = states_[D3DRS_SRCBLEND];
    const DWORD dstBlend = states_[D3DRS_DESTBLEND];
    const bool depthFast = DepthFastPath(q.z);
    if (!depthFast && states_[D3DRS_ZENABLE]) MaterializeDepth();
    const bool depthOn = states_[D3DRS_ZENABLE] != 0;
    const bool depthWrite = depthOn && states_[kZWriteEnable];
    const DWORD depthFunc = states_[kZFunc];

    auto shade = [&](uint32_t texel, uint32_t* dst, int x, int y) {
        const uint32_t src = q.color == 0xFFFFFFFFu ? texel : platform::Modulate(texel, q.color);
        const uint32_t a = texel >> 24;
        if (alphaTest && !Compare(alphaFunc, a, alphaRef)) return;
        const size_t at = static_cast<size_t>(y) * target.width + x;
        if (depthOn && !depthFast && !Compare(depthFunc, q.z, depth_[at])) return;
        uint32_t out = src;
        if (blend) {
            out = 0;
            const uint32_t d = *dst;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (src >> shift) & 255, c = (d >> shift) & 255;
                const uint32_t v = (s * Factor(srcBlend, s, a, c) + c * Factor(dstBlend, s, a, c) + 127) / 255;
                out |= std::min<uint32_t>(v, 255) << shift;
            }
        }
        *dst = out | 0xFF000000u;
        if (depthWrite) {
            if (depthFast) {
                SetDepthMask(y, x, x + 1);
            } else {
                depth_[at] = q.z;
            }
        }
    };

    // The common case: texels 1:1 along x, untinted, opaque texels passing the alpha
    // test, blended by source alpha (or not at all). Whole runs of opaque texels are
    // copied, runs of clear ones skipped when the test rejects them, the rest shaded
    // one by one.
    const bool opaquePasses = !alphaTest || Compare(alphaFunc, 255, alphaRef);
    const bool clearFails = alphaTest && !Compare(alphaFunc, 0, alphaRef);
    const bool standardBlend = !blend || (srcBlend == D3DBLEND_SRCALPHA && dstBlend == D3DBLEND_INVSRCALPHA);
    const bool fast = directX && depthFast && q.color == 0xFFFFFFFFu && opaquePasses && standardBlend;
    const int t1 = t0 + width;

    // Tinted or scaled sprites with the usual blend (the pause menu's background, the
    // score panel, the target): whole rows shaded at once, from the texture's row when
    // its texels are 1:1 or else from the row's texels gathered.
    if (!fast && depthFast && standardBlend) {
        const platform::RowShading shading(q.color, blend, alphaTest, alphaFunc, alphaRef);
        static thread_local std::vector<uint32_t> gathered;
        if (!directX) {
            fillColumns();
            gathered.resize(static_cast<size_t>(width));
        }
        int gatheredRow = -1;
        bool gatheredOpaque = false;
        for (int j = 0; j < height; ++j) {
            const int y = py0 + j;
            const int row = rowOf(j);
            const uint32_t* texRow = tex->Pixels().Row(row);
            if (!directX && row != gatheredRow) {
                for (int i = 0; i < width; ++i) gathered[static_cast<size_t>(i)] = texRow[tx[static_cast<size_t>(i)]];
                gatheredRow = row;
                gatheredOpaque = platform::OpaqueRow(gathered.data(), width);
            }
            const uint32_t* texels = directX ? texRow + t0 : gathered.data();
            // A row that writes every pixel without reading any needs no clear first.
            const bool opaque = opaquePasses && (directX ? OpaqueTexels(*tex, row, t0, t1) : gatheredOpaque);
            if (opaque && width == target.width) rowPending_[static_cast<size_t>(y)] = 0;
            ResolveRow(y);
            bool passedAll = true;
            if (opaque) {
                platform::ShadeOpaqueRow(shading, texels, target.Row(y) + px0, width);
            } else {
                passedAll = platform::ShadeRow(shading, texels, target.Row(y) + px0, width);
            }
            if (!depthWrite || maskRowFull_[static_cast<size_t>(y)]) continue;
            if (passedAll) {
                SetDepthMask(y, px0, px1);
                continue;
            }
            int written = -1;  // start of the run of written pixels
            for (int i = 0; i <= width; ++i) {
                if (i < width && shading.Passes(texels[i] >> 24)) {
                    if (written < 0) written = i;
                } else if (written >= 0) {
                    SetDepthMask(y, px0 + written, px0 + i);
                    written = -1;
                }
            }
        }
        return;
    }
    if (!fast) {
        fillColumns();
        for (int j = 0; j < height; ++j) {
            const int y = py0 + j;
            ResolveRow(y);
            uint32_t* dstRow = target.Row(y);
            const uint32_t* texRow = tex->Pixels().Row(rowOf(j));
            for (int i = 0; i < width; ++i) shade(texRow[tx[static_cast<size_t>(i)]], dstRow + px0 + i, px0 + i, y);
        }
        return;
    }
    // Rows with one opaque run (the usual keyed sprite) are a clip and a copy; the rest
    // walk their runs.
    const Texture::Span* simple = tex->SimpleSpans();
    const int shift = px0 - t0;  // from texel column to pixel column
    uint8_t* pending = rowPending_.data();
    const uint8_t* maskFull = maskRowFull_.data();
    const uint32_t* texels = tex->Pixels().pixels.data();
    const size_t texStride = static_cast<size_t>(tex->Width());
    uint32_t* pixels = target.pixels.data();
    const size_t stride = static_cast<size_t>(target.width);
    const KeyedRows keyed{pixels, stride, texels, texStride, simple, pending,
                          depthWrite ? maskFull : nullptr, directY ? nullptr : ty.data(),
                          row0, py0, height, t0, t1, shift};
    for (int j = 0; j < height; ++j) {
        if (clearFails) {
            j = CopyPlainRows(keyed, j);
            if (j == height) break;
        }
        const int y = py0 + j;
        const int row = directY ? row0 + j : ty[static_cast<size_t>(j)];
        uint32_t* dstRow = pixels + stride * static_cast<size_t>(y);
        const uint32_t* texRow = texels + texStride * static_cast<size_t>(row);
        const Texture::Span span = simple[row];
        if (clearFails && span.start >= 0) {
            const int a = std::max(span.start, t0);
            const int b = std::min(span.end, t1);
            if (pending[y]) {
                // A row covered opaquely from edge to edge needs no clear first.
                if (width == target.width && a == t0 && b == t1) pending[y] = 0;
                ResolveRow(y);
            }
            if (a >= b) continue;
            CopyTexels(dstRow + a + shift, texRow + a, b - a);
            if (depthWrite && !maskFull[y]) SetDepthMask(y, a + shift, b + shift);
            continue;
        }
        const bool onlyOpaque = clearFails && !tex->HasPartial(row);
        const auto runs = onlyOpaque ? tex->OpaqueRuns(row) : tex->Runs(row);
        if (pending[y]) ResolveRow(y);
        const bool markDepth = depthWrite && !maskFull[y];
        for (const auto& run : runs) {
            const int a = std::max<int>(run.start, t0);
            const int b = std::min<int>(run.start + run.length, t1);
            if (a >= b) continue;
            if (run.kind == Texture::kOpaque) {
                CopyTexels(dstRow + a + shift, texRow + a, b - a);
                if (markDepth) SetDepthMask(y, a + shift, b + shift);
                continue;
            }
            if (run.kind == Texture::kClear && clearFails) continue;
            for (int k = a; k < b; ++k) shade(texRow[k], dstRow + k + shift, k + shift, y);
        }
    }
}

void SoftwareDevice::BlendCoverage(int left, int top, int width, int height, const uint8_t* coverage,
                                   D3DCOLOR color, const RECT& clip) {
    Surface& target = *back_;
    const int x0 = std::max({left, static_cast<int>(clip.left), 0});
    const int x1 = std::min({left + width, static_cast<int>(clip.right), target.width});
    const int y0 = std::max({top, static_cast<int>(clip.top), 0});
    const int y1 = std::min({top + height, static_cast<int>(clip.bottom), target.height});
    const uint32_t alpha = color >> 24;
    if (x0 >= x1 || y0 >= y1 || alpha == 0) return;
    DamageLog::Call call;
    call.comparable = false;
    call.area = {x0, y0, x1, y1};
    damage_.Add(call);
    for (int y = y0; y < y1; ++y) {
        ResolveRow(y);
        uint32_t* dst = target.Row(y);
        const uint8_t* cov = coverage + static_cast<size_t>(y - top) * width;
        for (int x = x0; x < x1; ++x) {
            const uint32_t a = (alpha * cov[x - left] + 127) / 255;
            if (a == 0) continue;
            if (a == 255) {
                dst[x] = color | 0xFF000000u;
                continue;
            }
            uint32_t out = 0xFF000000u;
            for (int shift = 0; shift < 24; shift += 8) {
                const uint32_t s = (color >> shift) & 255, d = (dst[x] >> shift) & 255;
                out |= ((s * a + d * (255 - a) + 127) / 255) << shift;
            }
            dst[x] = out;
        }
    }
}

}  // namespace platform::d3d
