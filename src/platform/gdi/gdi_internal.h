// Inside the GDI-style drawing code: the picture behind a bitmap, and the view of a
// device context that a drawing call works with.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <utility>
#include <vector>

#include "platform/gdi/gdi.h"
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
    // Set while `pixels` are out of date: a window's client picture hands its own buffer
    // to the window when shown and keeps an older one (see ShowClientPicture). The
    // picture's pixels are then this surface's; Settle() copies them back before any
    // call reads the picture or draws over part of it, and a copy over the whole picture
    // just drops it.
    std::shared_ptr<const Surface> handedOut;
    // While handed out: the rows in which `pixels` may differ from it (nonzero), or empty
    // when any row may.
    std::vector<uint8_t> stale;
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
    }
    void Settle();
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
// Shows the window's client picture in the window.
void ShowClientPicture(HWND hwnd);
// A DC drawing into a window's client picture; null when the window does not exist.
HDC CreateWindowDc(HWND hwnd);
bool IsWindowDcOf(HDC hdc, HWND hwnd);
// Forgets the client picture of a window that is being destroyed.
void DropClientPicture(HWND hwnd);
// Forgets the client pictures.
void ResetClientPictures();

constexpr uint32_t FromColorref(COLORREF c) {
    return 0xFF000000u | ((c & 0xFFu) << 16) | (c & 0xFF00u) | ((c >> 16) & 0xFFu);
}
constexpr COLORREF ToColorref(uint32_t xrgb) {
    return ((xrgb >> 16) & 0xFFu) | (xrgb & 0xFF00u) | ((xrgb & 0xFFu) << 16);
}

}  // namespace platform::gdi
