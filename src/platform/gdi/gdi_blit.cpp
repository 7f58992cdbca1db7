// Copies between device contexts (opaque, stretched, colour-keyed, constant-alpha) and
// filled rectangles. Coordinates are logical: each picture turns them into its own
// device pixels with its scale, so a copy between pictures of different scales is a
// stretch. Every copy clips to both pictures; stretching samples the nearest source
// pixel. 8-bit sources are shown through their colour table. When only results count
// (options::ResultsOnly) they check their arguments and answer as ever, drawing nothing.
#include <algorithm>
#include <cstring>
#include <optional>

#include "platform/core/options.h"
#include "platform/gdi/blend_row.h"
#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {
namespace {

// The part of a copy that lies inside both pictures: destination columns and rows from
// dx0 / dy0 on, with the source column and row each one samples.
struct Span {
    int dx0 = 0;
    int dy0 = 0;
    std::vector<int> xs;
    std::vector<int> ys;
};

// Source offset sampled by destination offset i of n, for a source length of m.
int64_t Sample(int64_t i, int64_t n, int64_t m) { return n == m ? i : (2 * i + 1) * m / (2 * n); }

// Destination run d, n (device pixels) inside [0, dLimit) sampling the source run s, m
// inside [0, sLimit).
void Clip(int64_t d, int64_t n, int dLimit, int64_t s, int64_t m, int sLimit, int* first, std::vector<int>* samples) {
    *first = 0;
    samples->clear();
    const int64_t from = std::max<int64_t>(0, -d);
    const int64_t to = std::min<int64_t>(n, dLimit - d);
    for (int64_t i = from; i < to; ++i) {
        const int dp = static_cast<int>(d + i);
        const int64_t sp = s + Sample(i, n, m);
        if (dp < 0 || dp >= dLimit || sp < 0 || sp >= sLimit) {
            if (samples->empty()) continue;
            break;
        }
        if (samples->empty()) *first = dp;
        samples->push_back(static_cast<int>(sp));
    }
}

bool SameCopy(const CopyRecord& a, const CopyRecord& b) {
    return a.picture == b.picture && a.source == b.source && a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
           a.srcX == b.srcX && a.srcY == b.srcY;
}

// The key's runs of a 32-bit picture, found again only when its pixels or the key change.
// Call with the picture's lock held.
const KeyRuns& KeyRunsOf(Picture& p, uint32_t key) {
    KeyRuns& runs = p.keyRuns;
    if (runs.version == p.version && runs.key == key) return runs;
    runs.version = p.version;
    runs.key = key;
    runs.first.assign(1, 0);
    runs.spans.clear();
    for (int y = 0; y < p.height; ++y) {
        const uint32_t* row = p.Row(y);
        for (int x = 0; x < p.width;) {
            while (x < p.width && (row[x] & 0x00FFFFFFu) == key) ++x;
            const int x0 = x;
            while (x < p.width && (row[x] & 0x00FFFFFFu) != key) ++x;
            if (x > x0) runs.spans.emplace_back(x0, x);
        }
        runs.first.push_back(static_cast<int>(runs.spans.size()));
    }
    return runs;
}

// Readies an 8-bit picture's shown rows for a copy sampling the columns xs: they are
// forgotten when the columns or the colours differ from the last copy's. Call with the
// picture's lock held.
void ReadyShownRows(Picture& p, const std::vector<int>& xs) {
    ShownRows& rows = p.shownRows;
    const size_t height = static_cast<size_t>(p.height);
    if (rows.xs == xs && rows.colours == p.colours && rows.known.size() == height) return;
    rows.xs = xs;
    rows.colours = p.colours;
    rows.indices.assign(height * static_cast<size_t>(p.width), 0);
    rows.pixels.assign(height * xs.size(), 0);
    rows.known.assign(height, 0);
}

// Row y of a readied 8-bit picture through its colour table, looked up again only when
// its indices have changed since the last copy.
const uint32_t* ShownRow(Picture& p, int y) {
    ShownRows& rows = p.shownRows;
    const size_t width = static_cast<size_t>(p.width), count = rows.xs.size();
    const uint8_t* now = p.IndexRow(y);
    uint8_t* was = rows.indices.data() + static_cast<size_t>(y) * width;
    uint32_t* pixels = rows.pixels.data() + static_cast<size_t>(y) * count;
    if (rows.known[static_cast<size_t>(y)] && std::memcmp(was, now, width) == 0) return pixels;
    for (size_t i = 0; i < count; ++i) pixels[i] = p.colours[now[rows.xs[i]]];
    std::memcpy(was, now, width);
    rows.known[static_cast<size_t>(y)] = 1;
    return pixels;
}

// Copies the pixels of source row y in [x, x + count) that are not the key to dest.
void CopyUnkeyed(const Picture& source, const KeyRuns& runs, int y, int x, int count, uint32_t* dest) {
    const uint32_t* row = source.Row(y);
    const auto* span = runs.spans.data();
    for (int i = runs.first[static_cast<size_t>(y)]; i < runs.first[static_cast<size_t>(y) + 1]; ++i) {
        const int a = std::max(span[i].first, x), b = std::min(span[i].second, x + count);
        if (a < b) std::memcpy(dest + (a - x), row + a, static_cast<size_t>(b - a) * 4);
    }
}

// Runs op(destRow, sourcePixels, count) over every row of the clipped copy, in device
// pixels. A plain copy (op writes the source pixels as they are, at the same size) from
// another 32-bit picture is left out when the target holds the result of the same copy
// of the same unchanged source, and has not changed since; over all of a window's client
// picture from another picture's top left, it only notes that the client picture shows
// that picture. With a colour key (op then leaves out the key's pixels), an unscaled copy
// from another 32-bit picture copies only the runs of the other pixels instead of
// calling op.
template <class Op>
bool Copy(HDC destDc, int x, int y, int w, int h, HDC srcDc, int sx, int sy, int sw, int sh, Op op,
          bool plain = false, std::optional<uint32_t> key = std::nullopt) {
    if (w <= 0 || h <= 0 || sw <= 0 || sh <= 0) return false;
    DcView dv, sv;
    if (!ViewOf(destDc, &dv) || !ViewOf(srcDc, &sv) || !dv.picture || !sv.picture) return false;
    Picture& d = *dv.picture;
    Picture& s = *sv.picture;
    if (d.bitsPerPixel != 32) return false;
    if (options::ResultsOnly()) return true;
    // Sizes and scales never change once a picture is made.
    const int64_t dk = d.scale, sk = s.scale;
    const int64_t dw = w * dk, sourceWidth = sw * sk;
    const bool sameSize = dw == sourceWidth && h * dk == sh * sk;
    const bool remembered = plain && sameSize && s.bitsPerPixel == 32 && &s != &d;
    Span span;
    Clip(x * dk, dw, d.width, sx * sk, sourceWidth, s.width, &span.dx0, &span.xs);
    Clip(y * dk, h * dk, d.height, sy * sk, sh * sk, s.height, &span.dy0, &span.ys);
    if (span.xs.empty() || span.ys.empty()) return true;
    const int count = static_cast<int>(span.xs.size());
    const int rows = static_cast<int>(span.ys.size());
    const PixelRect area{span.dx0, span.dy0, span.dx0 + count, span.dy0 + rows};
    const bool gather = dw != sourceWidth || s.bitsPerPixel != 32 || &s == &d;
    if (remembered && !gather && d.client && !s.client && area == d.Whole() && span.xs.front() == 0 &&
        span.ys.front() == 0) {
        std::lock_guard lock(d.mutex);
        d.copyOf = sv.picture;
        ++d.version;
        return true;
    }
    PixelsLock lock(d, s);
    const CopyRecord copy{s.producer, s.version, 0, x, y, w, h, sx, sy};
    if (remembered && d.lastCopy.result == d.version && SameCopy(d.lastCopy, copy)) return true;
    const KeyRuns* runs = key && !gather ? &KeyRunsOf(s, *key) : nullptr;
    std::vector<uint32_t> scratch(gather && s.bitsPerPixel == 32 ? count : 0);
    // Within one picture, copy downwards bottom row first so no source row is overwritten.
    const bool upwards = &s == &d && span.dy0 > span.ys.front();
    // The source row scratch (or, from an 8-bit picture, indexed) holds; rows of another
    // picture are gathered once for all the destination rows that sample them.
    int gathered = -1;
    const uint32_t* indexed = nullptr;
    if (gather && s.bitsPerPixel != 32) ReadyShownRows(s, span.xs);
    for (int k = 0; k < rows; ++k) {
        const int j = upwards ? rows - 1 - k : k;
        const int srcRow = span.ys[j];
        if (runs) {
            CopyUnkeyed(s, *runs, srcRow, span.xs.front(), count, d.Row(span.dy0 + j) + span.dx0);
            continue;
        }
        const uint32_t* source = scratch.data();
        if (!gather) {
            source = s.Row(srcRow) + span.xs.front();
        } else if (s.bitsPerPixel != 32) {
            if (srcRow != gathered) indexed = ShownRow(s, srcRow);
            source = indexed;
            gathered = srcRow;
        } else if (srcRow != gathered) {
            const uint32_t* row = s.Row(srcRow);
            for (int i = 0; i < count; ++i) scratch[i] = row[span.xs[i]];
            if (&s != &d) gathered = srcRow;
        }
        op(d.Row(span.dy0 + j) + span.dx0, source, count);
    }
    d.Wrote(area);
    if (remembered) {
        d.lastCopy = copy;
        d.lastCopy.result = d.version;
    }
    return true;
}

void CopyPixels(uint32_t* d, const uint32_t* s, int n) { std::memcpy(d, s, static_cast<size_t>(n) * 4); }

}  // namespace
}  // namespace platform::gdi

using namespace platform::gdi;

BOOL BitBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    return Copy(dest, x, y, width, height, src, srcX, srcY, width, height, CopyPixels, true) ? TRUE : FALSE;
}

BOOL StretchBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, DWORD rop) {
    if (rop != SRCCOPY) return FALSE;
    return Copy(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, CopyPixels, true) ? TRUE : FALSE;
}

BOOL TransparentBlt(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                    int srcHeight, UINT transparent) {
    const uint32_t key = FromColorref(transparent) & 0x00FFFFFFu;
    auto keyed = [key](uint32_t* d, const uint32_t* s, int n) {
        for (int i = 0; i < n; ++i) d[i] = (s[i] & 0x00FFFFFFu) != key ? s[i] : d[i];
    };
    return Copy(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, keyed, false, key) ? TRUE : FALSE;
}

BOOL AlphaBlend(HDC dest, int x, int y, int width, int height, HDC src, int srcX, int srcY, int srcWidth,
                int srcHeight, BLENDFUNCTION blend) {
    if (blend.BlendOp != AC_SRC_OVER || blend.AlphaFormat != 0 || width != srcWidth || height != srcHeight)
        return FALSE;
    const uint32_t a = blend.SourceConstantAlpha;
    auto blended = [a](uint32_t* d, const uint32_t* s, int n) { BlendRow(d, s, n, a); };
    return Copy(dest, x, y, width, height, src, srcX, srcY, srcWidth, srcHeight, blended) ? TRUE : FALSE;
}

BOOL Rectangle(HDC hdc, int left, int top, int right, int bottom) {
    DcView view;
    if (!ViewOf(hdc, &view) || !view.picture) return FALSE;
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    if (left == right || top == bottom) return TRUE;
    Picture& p = *view.picture;
    if (p.bitsPerPixel != 32) return FALSE;
    if (platform::options::ResultsOnly()) return TRUE;
    PixelsLock lock(p);
    // In device pixels: the pen is one logical pixel wide.
    const int64_t k = p.scale;
    const int64_t l = left * k, t = top * k, r = right * k, b = bottom * k;
    auto fill = [&p](int64_t x0, int64_t y0, int64_t x1, int64_t y1, uint32_t colour) {  // [x0, x1) x [y0, y1)
        x0 = std::max<int64_t>(x0, 0);
        y0 = std::max<int64_t>(y0, 0);
        x1 = std::min<int64_t>(x1, p.width);
        y1 = std::min<int64_t>(y1, p.height);
        for (int64_t y = y0; y < y1; ++y) {
            if (x0 < x1) std::fill(p.Row(static_cast<int>(y)) + x0, p.Row(static_cast<int>(y)) + x1, colour);
        }
    };
    fill(l + k, t + k, r - k, b - k, view.brushColour);
    fill(l, t, r, t + k, view.penColour);
    fill(l, b - k, r, b, view.penColour);
    fill(l, t, l + k, b, view.penColour);
    fill(r - k, t, r, b, view.penColour);
    p.Wrote(ClampedRect(l, t, r, b, p.width, p.height));
    return TRUE;
}
