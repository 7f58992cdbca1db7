// Inside the GDI-style drawing code: the picture behind a bitmap, and the view of a
// device context that a drawing call works with.
#pragma once

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/image/region.h"
#include "platform/image/surface.h"

namespace platform::gdi {

// A number no picture state has had before: every change to any picture takes a new one,
// so two equal numbers mean the same picture with the same pixels.
uint64_t NextGeneration();

// A plain copy of a whole rectangle from one picture into another, remembered by the
// target so an identical copy onto the unchanged result can be left out.
struct CopyRecord {
    uint64_t source = 0;  // generation of the source copied
    uint64_t result = 0;  // generation of the target just after the copy
    int x = 0, y = 0, width = 0, height = 0, srcX = 0, srcY = 0;
};

// Where a 32-bit picture's pixels are not a colour key, row by row: the [x0, x1) spans
// of row y are spans[first[y]] up to spans[first[y + 1]].
struct KeyRuns {
    uint64_t generation = 0;  // of the pixels they were found in; 0 before the first search
    uint32_t key = 0;
    std::vector<int> first;
    std::vector<std::pair<int, int>> spans;
};

// The rows of an 8-bit picture as its last stretch showed them: for the columns `xs`
// and the colour table `colours`, the indices row y had (`indices`, rows of the
// picture's width) and the pixels they became (`pixels`, rows of xs.size()), where
// `known[y]` is set. A row whose indices are unchanged need not be looked up again.
struct ShownRows {
    std::vector<int> xs;
    std::array<uint32_t, 256> colours{};
    std::vector<uint8_t> indices;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> known;
};

// Pixel buffers a picture lent to windows and got back once no window held them.
class BufferPool {
public:
    void Give(std::vector<uint32_t> buffer);
    // A buffer of `size` pixels, or an empty one when none is kept.
    std::vector<uint32_t> Take(size_t size);

private:
    std::mutex mutex_;
    std::vector<std::vector<uint32_t>> free_;
};

// A bitmap's pixels. `width` and `height` count device pixels; each of the game's
// (logical) pixels is `scale` × `scale` of them, and drawing calls, which take logical
// coordinates, multiply by it. 32-bit pictures are XRGB rows top-down (alpha byte kept
// at 0xFF); 8-bit ones (always at scale 1) are DIB indices in rows of `stride` bytes,
// bottom-up unless `topDown`, shown through `colours`. `mutex` is held by every call
// that reads or writes pixels. `generation` changes with every drawing call into a
// 32-bit picture; 8-bit pictures are written by their owner through the bits pointer
// too, so theirs is not a promise.
struct Picture {
    std::mutex mutex;
    int width = 0;
    int height = 0;
    int scale = 1;
    int bitsPerPixel = 32;
    std::vector<uint32_t> pixels;
    std::vector<uint8_t> indices;
    int stride = 0;
    bool topDown = false;
    std::array<uint32_t, 256> colours{};
    std::atomic<uint64_t> generation{NextGeneration()};
    // The generation last shown in its window; a new picture counts as shown.
    std::atomic<uint64_t> shownGeneration{generation.load()};
    CopyRecord lastCopy;
    // Set while `pixels` are out of date, in the `stale` part, and hold what this surface
    // holds:
    // - a window's client picture hands its own buffer to the window when shown and keeps
    //   an older one (see ShowClientPicture);
    // - a picture that lends its buffer to a window (see Lend) has no pixels until the next
    //   call, and then a spare buffer, all stale;
    // - a client picture that borrowed such a buffer holds its pixels.
    // SettleFor() copies the stale part of an area back before a call draws over part of
    // it, unless the call covers the area; Settle() all of it, before a call reads the
    // picture. A copy over the whole picture just drops it.
    std::shared_ptr<const Surface> handedOut;
    Region stale;
    // A client picture's copy of every pixel of another picture's lent buffer, shown as it
    // is until the next drawing call.
    std::shared_ptr<const Surface> borrowed;
    bool client = false;
    // What no call has covered since the picture was last copied whole into a window, or
    // nothing before that first copy. A picture whose part in the window was covered
    // wholly between two such copies lends its buffer at the second rather than being
    // copied.
    std::optional<Region> undrawn;
    // Buffers the windows have let go of, for a picture that lends its own.
    std::shared_ptr<BufferPool> pool;
    // The rows in which the picture shown last differed from the buffer it was compared
    // with (`changedSince`); empty when its rows were not compared.
    std::vector<uint8_t> shownChanged;
    std::weak_ptr<const Surface> changedSince;
    // After a plain copy over the whole picture while it was handed out, until the next
    // drawing call: the handed-out pixels, and which rows the copy made differ from them.
    std::weak_ptr<const Surface> rowsAgainst;
    std::vector<uint8_t> rowsChanged;
    // Whether the rows of the next picture shown are compared with the last, and for how
    // many pictures after that they are not (see ShowClientPicture).
    bool compareRows = true;
    int uncompared = 0;
    // Kept from the last colour-keyed copy out of this picture.
    KeyRuns keyRuns;
    // Kept from the last copy out of this 8-bit picture.
    ShownRows shownRows;

    void Touch() {
        generation.store(NextGeneration());
        rowsAgainst.reset();
        borrowed.reset();
    }
    PixelRect Whole() const { return {0, 0, width, height}; }
    // Gives a picture that has lent its buffer a spare one, all stale.
    void Ready();
    void SettleFor(PixelRect area, bool covered);
    void Settle() { SettleFor(Whole(), false); }
    bool Changed() const { return generation.load() != shownGeneration.load(); }

    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint8_t* IndexRow(int y) const {
        return indices.data() + static_cast<size_t>(topDown ? y : height - 1 - y) * stride;
    }
};

// What a drawing call needs of a DC, copied under the table's lock so the DC may be
// changed or deleted by another thread meanwhile.
struct DcView {
    std::shared_ptr<Picture> picture;
    uint32_t penColour = 0;
    uint32_t brushColour = 0;
    uint32_t textColour = 0;
    uint32_t bkColour = 0;
    int bkMode = OPAQUE;
};

// The stock index of a stock object's handle, or -1; and the colour of a stock pen or
// brush.
int StockIndex(HGDIOBJ object);
uint32_t StockColour(int index);

// False for a null, deleted or non-DC handle.
bool ViewOf(HDC hdc, DcView* view);

// The client picture of a window (created or resized to its client size), or null for a
// window that does not exist.
std::shared_ptr<Picture> ClientPicture(HWND hwnd);
// Lends a 32-bit picture's buffer, as it is, to a window whose client picture copies it
// whole: a surface of the window's size whose rows are the picture's. The picture keeps
// it as `handedOut`, all stale, and gets it back once no window holds it. Call with the
// picture's lock held.
std::shared_ptr<const Surface> Lend(Picture& picture, int width, int height);
// Shows the window's client picture in the window.
void ShowClientPicture(HWND hwnd);
// A DC drawing into a window's client picture; null when the window does not exist.
HDC CreateWindowDc(HWND hwnd);
bool IsWindowDcOf(HDC hdc, HWND hwnd);
// Forgets the client picture of a window that is being destroyed.
void DropClientPicture(HWND hwnd);
// Forgets the client pictures.
void ResetClientPictures();

// [x0, x1) × [y0, y1) inside a picture of width × height.
inline PixelRect ClampedRect(int64_t x0, int64_t y0, int64_t x1, int64_t y1, int width, int height) {
    auto clamp = [](int64_t v, int limit) { return static_cast<int>(std::clamp<int64_t>(v, 0, limit)); };
    return {clamp(x0, width), clamp(y0, height), clamp(x1, width), clamp(y1, height)};
}

constexpr uint32_t FromColorref(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ToColorref(uint32_t xrgb) {
    return ((xrgb >> 16) & 0xFFu) | (xrgb & 0xFF00u) | ((xrgb & 0xFFu) << 16);
}

}  // namespace platform::gdi
