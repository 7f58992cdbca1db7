// The GDI object table: device contexts and bitmaps behind checked handles, selection
// of objects into DCs, DIB sections with colour tables, bitmaps loaded from files.
#include <array>
#include <cstring>
#include <map>
#include <optional>

#include "platform/gdi/gdi_internal.h"
#include "platform/gdi/gdi_setup.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/image/image.h"

namespace platform::gdi {
namespace {

// SizeAllowed holds a picture's device pixels to these limits, per side and in total.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = 64ll * 1024 * 1024;
// Rows of a DIB section may be read 16 bytes at a time by vectorised loops.
constexpr size_t kDibPadding = 16;
// The 1 x 1 black bitmap every memory DC starts with, one for each render scale; never
// deleted.
constexpr uintptr_t kDefaultBitmapBase = 0x7100;
// Default bitmap handles sit 4 apart from the base, one per scale: scale 1 is the base itself and
// scale 3 is base + 8. They are never entered in g_objects.
HBITMAP DefaultBitmap(int scale) { return reinterpret_cast<HBITMAP>(kDefaultBitmapBase + 4 * (scale - 1)); }
// The render scale of a default bitmap's handle, or 0 for any other handle.
int DefaultBitmapScale(const void* handle) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(handle);
    // A handle below the base, or off the 4-step grid, is not a default bitmap. For example, base
    // + 6 gives 0.
    if (id < kDefaultBitmapBase || (id - kDefaultBitmapBase) % 4 != 0) return 0;
    const uintptr_t scale = (id - kDefaultBitmapBase) / 4 + 1;
    // This is the inverse of DefaultBitmap: base + 8 gives 8 / 4 + 1 = 3, which is accepted only
    // while 3 ≤ kMaxRenderScale.
    return scale <= static_cast<uintptr_t>(options::kMaxRenderScale) ? static_cast<int>(scale) : 0;
}

// Only Memory DCs take a selected bitmap. ReleaseDC refuses them, and only Window DCs make
// ReleaseDC show a picture.
enum class DcKind { Memory, Window, Screen };

// The defaults fit a memory DC. Creators replace bitmap and picture: window and screen DCs get a
// null bitmap, and a screen DC keeps a null picture.
struct Dc {
    DcKind kind = DcKind::Memory;
    HWND window = nullptr;
    HBITMAP bitmap = DefaultBitmap(1);
    std::shared_ptr<Picture> picture;
    HGDIOBJ pen = GetStockObject(BLACK_PEN);
    HGDIOBJ brush = GetStockObject(WHITE_BRUSH);
    HGDIOBJ font = GetStockObject(SYSTEM_FONT);
    COLORREF textColour = RGB(0, 0, 0);
    COLORREF bkColour = RGB(255, 255, 255);
    int bkMode = OPAQUE;
};

// Exactly one member is set, through AddDc or AddBitmap. So DeleteDC refuses bitmap handles and
// DeleteObject refuses DC handles.
struct Object {
    std::shared_ptr<Dc> dc;           // set for a DC
    std::shared_ptr<Picture> bitmap;  // set for a bitmap
};

// g_mutex guards g_objects and g_nextId. Ids only grow, so a deleted or reset handle is never
// handed out again and stays unknown.
std::mutex g_mutex;
std::map<uintptr_t, Object> g_objects;
uintptr_t g_nextId = 0x40000000;

// The arguments are logical sizes, and callers check SizeAllowed first so the product fits. Pixels
// start as opaque black, keeping the 0xFF alpha rule.
std::shared_ptr<Picture> NewPicture32(int width, int height, int scale) {
    auto picture = std::make_shared<Picture>();
    picture->width = width * scale;
    picture->height = height * scale;
    picture->scale = scale;
    picture->pixels.assign(static_cast<size_t>(picture->width) * picture->height, 0xFF000000u);
    return picture;
}

std::shared_ptr<Picture> DefaultPicture(int scale) {
    // This is built once, on the first call. Each memory DC at a scale that has no other bitmap
    // selected shares the same Picture object.
    static const auto pictures = [] {
        std::array<std::shared_ptr<Picture>, options::kMaxRenderScale> all;
        for (int s = 1; s <= options::kMaxRenderScale; ++s) all[s - 1] = NewPicture32(1, 1, s);
        return all;
    }();
    // scale must be 1..kMaxRenderScale, or the index falls outside the array.
    return pictures[scale - 1];
}

uintptr_t Id(const void* handle) { return reinterpret_cast<uintptr_t>(handle); }

// Call with g_mutex held.
uintptr_t Add(Object object) {
    const uintptr_t id = g_nextId;
    g_nextId += 4;
    g_objects.emplace(id, std::move(object));
    return id;
}

// Call with g_mutex held.
Dc* FindDc(HDC hdc) {
    auto it = g_objects.find(Id(hdc));
    // The raw pointer is only valid while g_mutex stays held: erasing the entry destroys the Dc.
    return it == g_objects.end() || !it->second.dc ? nullptr : it->second.dc.get();
}

// Call with g_mutex held.
std::shared_ptr<Picture> FindBitmap(HGDIOBJ object) {
    // Default bitmaps are checked first because they are not in the table. A DC handle yields
    // null, since its bitmap member is empty.
    if (const int scale = DefaultBitmapScale(object)) return DefaultPicture(scale);
    auto it = g_objects.find(Id(object));
    return it == g_objects.end() ? nullptr : it->second.bitmap;
}

HDC AddDc(Dc dc) {
    std::lock_guard lock(g_mutex);
    return reinterpret_cast<HDC>(Add(Object{std::make_shared<Dc>(std::move(dc)), nullptr}));
}

HBITMAP AddBitmap(std::shared_ptr<Picture> picture) {
    std::lock_guard lock(g_mutex);
    return reinterpret_cast<HBITMAP>(Add(Object{nullptr, std::move(picture)}));
}

// Whether a picture of width x height logical pixels at the scale may be made.
bool SizeAllowed(int width, int height, int scale = 1) {
    // Dividing kMaxSide by scale avoids multiplying first. At scale 4 a side may be at most 4096,
    // so 5000 fails.
    if (width <= 0 || height <= 0 || width > kMaxSide / scale || height > kMaxSide / scale) return false;
    // The total is counted in device pixels. For example, 8192 × 8192 at scale 1 is exactly 64 Mi
    // and passes.
    return int64_t{width} * scale * height * scale <= kMaxPixels;
}

}  // namespace

bool ViewOf(HDC hdc, DcView* view) {
    std::lock_guard lock(g_mutex);
    const Dc* dc = FindDc(hdc);
    if (!dc) return false;
    // A screen DC hands over a null picture.
    view->picture = dc->picture;
    // Pen and brush colours come from the stock index alone, since SelectObject only takes stock
    // pens and brushes.
    view->penColour = StockColour(StockIndex(dc->pen));
    view->brushColour = StockColour(StockIndex(dc->brush));
    view->textColour = FromColorref(dc->textColour);
    view->bkColour = FromColorref(dc->bkColour);
    view->bkMode = dc->bkMode;
    return true;
}

HDC CreateWindowDc(HWND hwnd) {
    // ClientPicture takes its own lock, so it runs before g_mutex is taken. Its size is fixed when
    // the DC is made.
    auto picture = ClientPicture(hwnd);
    if (!picture) return nullptr;
    Dc dc;
    dc.kind = DcKind::Window;
    dc.window = hwnd;
    dc.bitmap = nullptr;
    dc.picture = std::move(picture);
    return AddDc(std::move(dc));
}

bool IsWindowDcOf(HDC hdc, HWND hwnd) {
    std::lock_guard lock(g_mutex);
    const Dc* dc = FindDc(hdc);
    return dc && dc->kind == DcKind::Window && dc->window == hwnd;
}

}  // namespace platform::gdi

using namespace platform::gdi;

HDC GetDC(HWND hwnd) {
    // A null window gives a screen DC, which has neither a bitmap nor a picture.
    if (hwnd) return CreateWindowDc(hwnd);
    Dc dc;
    dc.kind = DcKind::Screen;
    dc.bitmap = nullptr;
    return AddDc(std::move(dc));
}

int ReleaseDC(HWND hwnd, HDC hdc) {
    bool window = false;
    {
        std::lock_guard lock(g_mutex);
        const Dc* dc = FindDc(hdc);
        // Memory DCs must go through DeleteDC. The handle must also belong to hwnd; a screen DC's
        // window is null, so it matches only a null hwnd.
        if (!dc || dc->kind == DcKind::Memory || dc->window != hwnd) return 0;
        window = dc->kind == DcKind::Window;
        g_objects.erase(Id(hdc));
    }
    // This runs outside g_mutex because showing takes other locks. onlyWritten skips a picture
    // that no call changed since it was last shown.
    if (window) ShowClientPicture(hwnd, true);
    return 1;
}

HDC CreateCompatibleDC(HDC hdc) {
    // A null hdc is allowed, but a non-null one must be a live DC.
    if (hdc) {
        std::lock_guard lock(g_mutex);
        if (!FindDc(hdc)) return nullptr;
    }
    // The render scale is read once here. The DC keeps the default picture of that scale.
    const int scale = platform::options::RenderScale();
    Dc dc;
    dc.bitmap = DefaultBitmap(scale);
    dc.picture = DefaultPicture(scale);
    return AddDc(std::move(dc));
}

BOOL DeleteDC(HDC hdc) {
    std::lock_guard lock(g_mutex);
    // Any kind of DC is removed here, and a window DC's picture is not shown.
    if (!FindDc(hdc)) return FALSE;
    g_objects.erase(Id(hdc));
    return TRUE;
}

HBITMAP CreateCompatibleBitmap(HDC hdc, int width, int height) {
    {
        std::lock_guard lock(g_mutex);
        // Unlike CreateCompatibleDC, a null or dead hdc fails here.
        if (!FindDc(hdc)) return nullptr;
    }
    const int scale = platform::options::RenderScale();
    if (!SizeAllowed(width, height, scale)) return nullptr;
    return AddBitmap(NewPicture32(width, height, scale));
}

HBITMAP CreateDIBSection(HDC hdc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD) {
    if (bits) *bits = nullptr;
    if (hdc) {
        std::lock_guard lock(g_mutex);
        if (!FindDc(hdc)) return nullptr;
    }
    // Only 8-bit uncompressed colour-table DIBs without a file mapping are made. They are always
    // at scale 1.
    if (!info || usage != DIB_RGB_COLORS || section) return nullptr;
    const BITMAPINFOHEADER& h = info->bmiHeader;
    if (h.biSize < sizeof(BITMAPINFOHEADER) || h.biPlanes != 1 || h.biBitCount != 8 || h.biCompression != BI_RGB)
        return nullptr;
    const int width = h.biWidth;
    const int height = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biHeight == INT32_MIN || !SizeAllowed(width, height)) return nullptr;
    auto picture = std::make_shared<Picture>();
    picture->width = width;
    picture->height = height;
    picture->bitsPerPixel = 8;
    // A negative height means top-down rows, and IndexRow then skips the flip.
    picture->topDown = h.biHeight < 0;
    // Each row is rounded up to 4 bytes: width 5 gives a stride of 8.
    picture->stride = (width + 3) & ~3;
    // The extra bytes after the last row let the vectorised reads run past it.
    picture->indices.assign(static_cast<size_t>(picture->stride) * height + kDibPadding, 0);
    // A value of 0 or more than 256 reads a full 256-entry table. Entries past `used` stay opaque
    // black.
    const uint32_t used = h.biClrUsed == 0 || h.biClrUsed > 256 ? 256 : h.biClrUsed;
    picture->colours.fill(0xFF000000u);
    for (uint32_t i = 0; i < used; ++i) {
        const RGBQUAD& c = info->bmiColors[i];
        picture->colours[i] = 0xFF000000u | (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
    }
    // The buffer address is taken before the picture moves into the table. The vector is not
    // reallocated afterwards, so the address stays valid.
    void* data = picture->indices.data();
    HBITMAP handle = AddBitmap(std::move(picture));
    // bits is filled only on success. Every earlier failure has left it null.
    if (bits) *bits = data;
    return handle;
}

UINT SetDIBColorTable(HDC hdc, UINT start, UINT count, const RGBQUAD* colours) {
    std::shared_ptr<Picture> picture;
    {
        std::lock_guard lock(g_mutex);
        const Dc* dc = FindDc(hdc);
        if (!dc || !dc->picture) return 0;
        picture = dc->picture;
    }
    // Only an 8-bit picture selected into the DC has a table.
    if (!colours || picture->bitsPerPixel != 8 || start >= 256) return 0;
    // The count is clipped to the table's end: start 250 with count 10 writes 6.
    const UINT n = count < 256 - start ? count : 256 - start;
    // The colours change under the picture's lock so a concurrent stretch reads a whole table.
    // version is left as it is.
    std::lock_guard lock(picture->mutex);
    for (UINT i = 0; i < n; ++i) {
        const RGBQUAD& c = colours[i];
        picture->colours[start + i] =
            0xFF000000u | (uint32_t{c.rgbRed} << 16) | (uint32_t{c.rgbGreen} << 8) | c.rgbBlue;
    }
    return n;
}

HANDLE LoadImageA(HINSTANCE, const char* name, UINT type, int cx, int cy, UINT flags) {
    // Only file loads at natural size are served.
    if (!name || type != IMAGE_BITMAP || !(flags & LR_LOADFROMFILE) || cx != 0 || cy != 0) return nullptr;
    const int scale = platform::options::RenderScale();
    // When only results count no call reads or writes a picture's pixels: the bitmap
    // keeps its size alone.
    std::optional<platform::PackPicture> loaded =
        platform::LoadPackPicture(name, scale, !platform::options::ResultsOnly());
    if (!loaded) return nullptr;
    const platform::PictureSize& size = loaded->size;
    // The loaded size is in device pixels and must divide by the scale. At scale 2, a width of 641
    // is refused.
    if (size.width % scale != 0 || size.height % scale != 0 || !SizeAllowed(size.width / scale, size.height / scale, scale))
        return nullptr;
    std::optional<Surface>& surface = loaded->pixels;
    auto picture = std::make_shared<Picture>();
    picture->width = size.width;
    picture->height = size.height;
    picture->scale = scale;
    // With ResultsOnly there is no surface, so the picture has a size but no pixels.
    if (surface) {
        picture->pixels = std::move(surface->pixels);
        // Loaded alpha is forced to 0xFF to keep the XRGB rule.
        for (uint32_t& p : picture->pixels) p |= 0xFF000000u;
    }
    return reinterpret_cast<HANDLE>(AddBitmap(std::move(picture)));
}

int GetObjectA(HGDIOBJ object, int size, void* out) {
    std::shared_ptr<Picture> picture;
    {
        std::lock_guard lock(g_mutex);
        picture = FindBitmap(object);
    }
    if (!picture) return 0;
    // A null out asks only for the size needed.
    if (!out) return static_cast<int>(sizeof(BITMAP));
    if (size < static_cast<int>(sizeof(BITMAP))) return 0;
    BITMAP info{};
    info.bmType = 0;
    // Sizes are reported in logical pixels, so a scale-2 picture 200 wide reports 100.
    info.bmWidth = picture->width / picture->scale;
    info.bmHeight = picture->height / picture->scale;
    info.bmWidthBytes = picture->bitsPerPixel == 8 ? picture->stride : info.bmWidth * 4;
    info.bmPlanes = 1;
    info.bmBitsPixel = static_cast<WORD>(picture->bitsPerPixel);
    // Only 8-bit pictures expose their bits, the same buffer CreateDIBSection returned.
    info.bmBits = picture->bitsPerPixel == 8 ? picture->indices.data() : nullptr;
    std::memcpy(out, &info, sizeof(info));
    return static_cast<int>(sizeof(BITMAP));
}

HGDIOBJ SelectObject(HDC hdc, HGDIOBJ object) {
    std::lock_guard lock(g_mutex);
    Dc* dc = FindDc(hdc);
    if (!dc || !object) return nullptr;
    const int stock = StockIndex(object);
    HGDIOBJ previous = nullptr;
    if (stock == WHITE_PEN || stock == BLACK_PEN) {
        previous = dc->pen;
        dc->pen = object;
    } else if (stock == WHITE_BRUSH || stock == BLACK_BRUSH) {
        previous = dc->brush;
        dc->brush = object;
    } else if (stock == SYSTEM_FONT) {
        previous = dc->font;
        dc->font = object;
    } else if (auto picture = FindBitmap(object); picture && dc->kind == DcKind::Memory) {
        previous = dc->bitmap;
        dc->bitmap = object;
        dc->picture = std::move(picture);
    }
    return previous;
}

HGDIOBJ GetCurrentObject(HDC hdc, UINT type) {
    std::lock_guard lock(g_mutex);
    const Dc* dc = FindDc(hdc);
    if (!dc) return nullptr;
    switch (type) {
        case OBJ_PEN: return dc->pen;
        case OBJ_BRUSH: return dc->brush;
        case OBJ_FONT: return dc->font;
        // Window and screen DCs return null here.
        case OBJ_BITMAP: return dc->bitmap;
        default: return nullptr;
    }
}

BOOL DeleteObject(HGDIOBJ object) {
    // Stock objects and default bitmaps report success but stay. A DC still holding a deleted
    // bitmap's picture keeps it alive through its shared_ptr.
    if (StockIndex(object) >= 0 || DefaultBitmapScale(object) != 0) return TRUE;
    std::lock_guard lock(g_mutex);
    auto it = g_objects.find(Id(object));
    if (it == g_objects.end() || !it->second.bitmap) return FALSE;
    g_objects.erase(it);
    return TRUE;
}

COLORREF SetTextColor(HDC hdc, COLORREF colour) {
    std::lock_guard lock(g_mutex);
    Dc* dc = FindDc(hdc);
    if (!dc) return CLR_INVALID;
    const COLORREF previous = dc->textColour;
    // The top byte is dropped, so only the RGB part is kept.
    dc->textColour = colour & 0x00FFFFFFu;
    return previous;
}

int SetBkMode(HDC hdc, int mode) {
    std::lock_guard lock(g_mutex);
    Dc* dc = FindDc(hdc);
    // Any mode other than the two is refused with 0, and the DC is left unchanged.
    if (!dc || (mode != TRANSPARENT && mode != OPAQUE)) return 0;
    const int previous = dc->bkMode;
    dc->bkMode = mode;
    return previous;
}

namespace platform {

void ResetGdi() {
    {
        std::lock_guard lock(gdi::g_mutex);
        // g_nextId is not reset, so handles from before stay unknown. Pictures still held
        // elsewhere survive through their shared_ptrs.
        gdi::g_objects.clear();
    }
    gdi::ResetClientPictures();
}

// Only the client picture is dropped; the window's DCs stay in the table.
void ForgetWindowGdi(HWND hwnd) { gdi::DropClientPicture(hwnd); }

}  // namespace platform
