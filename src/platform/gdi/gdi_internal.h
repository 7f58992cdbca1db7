// Inside the GDI-style drawing code: the picture behind a bitmap, and the view of a
// device context that a drawing call works with.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
#include "platform/present/shown_picture.h"
#include "platform/image/damage.h"

namespace platform::gdi {

// A plain copy of a whole rectangle from one picture into another, remembered by the
// target so an identical copy onto the unchanged result can be left out.
struct CopyRecord {
    uint64_t picture = 0;  // the source copied (its producer number, which no other picture has)
    uint64_t source = 0;   // version of the source copied
    uint64_t result = 0;  // version of the target just after the copy
    int x = 0, y = 0, width = 0, height = 0, srcX = 0, srcY = 0;
};

// Where a 32-bit picture's pixels are not a colour key, row by row: the [x0, x1) spans
// of row y are spans[first[y]] up to spans[first[y + 1]].
struct KeyRuns {
    uint64_t version = 0;  // of the pixels they were found in; 0 before the first search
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

// A bitmap's pixels. `width` and `height` count device pixels; each of the game's
// (logical) pixels is `scale` × `scale` of them, and drawing calls, which take logical
// coordinates, multiply by it. 32-bit pictures are XRGB rows top-down (alpha byte kept
// at 0xFF); 8-bit ones (always at scale 1) are DIB indices in rows of `stride` bytes,
// bottom-up unless `topDown`, shown through `colours`. Every call that reads or writes
// pixels holds `mutex` through a PixelsLock, and a call that writes a 32-bit picture says
// which device pixels it wrote with Wrote(). A bitmap loaded from a file while only
// results count (options::ResultsOnly), when no call reads or writes pixels, has none.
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
    // Changes with every call that writes a 32-bit picture; 8-bit pictures are written
    // by their owner through the bits pointer, so theirs is not a promise.
    uint64_t version = 1;
    CopyRecord lastCopy;
    // Kept from the last colour-keyed copy out of this picture.
    KeyRuns keyRuns;
    // Kept from the last copy out of this 8-bit picture.
    ShownRows shownRows;

    // What a window takes of the picture at show time (platform/present/shown_picture.h):
    // the rows written since a window last took it, and how many times one has.
    const uint64_t producer = NewProducer();
    std::vector<uint8_t> written;
    uint64_t taken = 0;
    // Set for a window's client picture: the version a window took last.
    bool client = false;
    uint64_t shownVersion = 0;
    // A client picture that a plain copy covered wholly from another picture's top left
    // shows that picture's pixels: they are read from it at show time, and copied in only
    // when a call reads or writes the client picture before then.
    std::shared_ptr<Picture> copyOf;

    // Marks the device pixels of `area` as written.
    void Wrote(PixelRect area);
    PixelRect Whole() const { return {0, 0, width, height}; }

    uint32_t* Row(int y) { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint32_t* Row(int y) const { return pixels.data() + static_cast<size_t>(y) * width; }
    const uint8_t* IndexRow(int y) const {
        return indices.data() + static_cast<size_t>(topDown ? y : height - 1 - y) * stride;
    }
};

// Holds the locks of one or two pictures for a call that reads or writes their pixels,
// taken in a deadlock-free order, once a client picture among them has copied in the
// pixels of the picture it shows (Picture::copyOf).
class PixelsLock {
public:
    explicit PixelsLock(Picture& a) : PixelsLock(a, a) {}
    PixelsLock(Picture& a, Picture& b);

private:
    std::unique_lock<std::mutex> a_;
    std::unique_lock<std::mutex> b_;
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
// Hands the window's client picture to the window to show, unless `onlyWritten` and no
// call wrote it since the window took it last.
void ShowClientPicture(HWND hwnd, bool onlyWritten);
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
