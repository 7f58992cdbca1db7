// Painting a window: each window has a client picture, its client size times the render
// scale, that its DCs draw into; EndPaint (and ReleaseDC after drawing) shows it in the
// window, unless the window shows that very picture already. Showing hands the window
// the picture's own buffer, with the rows that differ from the picture shown before,
// and gives the picture the buffer shown before that, once the window has let go of it,
// to be brought up to date only if the next call does not draw over all of it, and then
// only in the rows that the last two shows changed.
#include <algorithm>
#include <map>

#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/image/damage.h"

namespace platform::gdi {
namespace {

// A window's client picture; the buffer the window shows now, and the one shown before
// it, which the next show trades with the picture when the window has let go of it.
struct Client {
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Surface> shown;
    std::shared_ptr<Surface> spare;
};

// After a picture that changed in more than three rows of four, the next few are taken
// as wholly new without comparing their rows: in a moving scene comparing costs more
// than it saves.
constexpr int kUncomparedAfterBusy = 7;

bool Busy(const Damage& damage, int height) {
    int rows = 0;
    for (const PixelRect& r : damage.rects) rows += r.y1 - r.y0;
    return rows * 4 > height * 3;
}

// The rows a damage's rectangles cover, one flag each.
std::vector<uint8_t> RowsOf(const Damage& damage, int height) {
    std::vector<uint8_t> rows(static_cast<size_t>(height));
    for (const PixelRect& r : damage.rects) {
        for (int y = std::max(r.y0, 0); y < std::min(r.y1, height); ++y) rows[static_cast<size_t>(y)] = 1;
    }
    return rows;
}

std::mutex g_mutex;
std::map<HWND, Client> g_clients;

}  // namespace

void Picture::Settle() {
    if (!handedOut) return;
    if (stale.size() == static_cast<size_t>(height) && handedOut->pixels.size() == pixels.size()) {
        for (int y = 0; y < height; ++y) {
            if (stale[static_cast<size_t>(y)]) std::copy_n(handedOut->Row(y), width, Row(y));
        }
    } else {
        pixels.assign(handedOut->pixels.begin(), handedOut->pixels.end());
    }
    handedOut.reset();
    stale.clear();
}

std::shared_ptr<Picture> ClientPicture(HWND hwnd) {
    int width = 0, height = 0;
    std::lock_guard lock(g_mutex);
    if (!ClientSize(hwnd, &width, &height)) {
        g_clients.erase(hwnd);
        return nullptr;
    }
    const int scale = options::RenderScale();
    auto& picture = g_clients[hwnd].picture;
    if (!picture || picture->scale != scale || picture->width != width * scale || picture->height != height * scale) {
        picture = std::make_shared<Picture>();
        picture->width = width * scale;
        picture->height = height * scale;
        picture->scale = scale;
        picture->pixels.assign(static_cast<size_t>(picture->width) * picture->height, 0xFF000000u);
    }
    return picture;
}

void ShowClientPicture(HWND hwnd) {
    std::shared_ptr<Picture> picture;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end() || !it->second.picture) return;
        picture = it->second.picture;
    }
    uint64_t generation = 0;
    {
        std::lock_guard lock(picture->mutex);
        generation = picture->generation.load();
        picture->shownGeneration.store(generation);
    }
    if (ShowAgainInClient(hwnd, generation)) return;
    std::shared_ptr<Surface> handed, before;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end() || it->second.picture != picture) return;  // the window went meanwhile
        Client& client = it->second;
        if (!client.spare || client.spare.use_count() > 1) client.spare = std::make_shared<Surface>();
        handed = std::move(client.spare);
        before = client.shown;
        client.spare = client.shown;
        client.shown = handed;
    }
    // Traded under the picture's lock, shown without it: showing may call back into code
    // that draws.
    Damage damage;
    {
        std::lock_guard lock(picture->mutex);
        picture->Settle();
        generation = picture->generation.load();
        picture->shownGeneration.store(generation);
        handed->width = picture->width;
        handed->height = picture->height;
        handed->pixels.resize(picture->pixels.size());
        std::swap(handed->pixels, picture->pixels);
        picture->handedOut = handed;
        if (before && picture->compareRows) {
            damage = picture->rowsAgainst.lock() == before
                         ? RowBands(picture->rowsChanged, handed->width, before.get())
                         : RowDamage(*handed, *before);
            if (damage.since && Busy(damage, handed->height)) picture->uncompared = kUncomparedAfterBusy;
        }
        picture->compareRows = picture->uncompared == 0;
        if (picture->uncompared > 0) --picture->uncompared;
        // The picture now holds the buffer the last show compared with: it differs from the
        // one handed out only in rows that changed at that show or at this one.
        std::vector<uint8_t> changed = damage.since ? RowsOf(damage, handed->height) : std::vector<uint8_t>{};
        picture->stale.clear();
        const bool handedBack = picture->changedSince.lock() == handed;
        if (!changed.empty() && handedBack && picture->shownChanged.size() == changed.size()) {
            picture->stale = changed;
            for (size_t y = 0; y < changed.size(); ++y) picture->stale[y] |= picture->shownChanged[y];
        }
        picture->shownChanged = std::move(changed);
        picture->changedSince = before;
    }
    ShowInClient(hwnd, std::move(handed), generation, std::move(damage));
}

void DropClientPicture(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    g_clients.erase(hwnd);
}

void ResetClientPictures() {
    std::lock_guard lock(g_mutex);
    g_clients.clear();
}

}  // namespace platform::gdi

HDC BeginPaint(HWND hwnd, PAINTSTRUCT* paint) {
    if (!paint) return nullptr;
    *paint = PAINTSTRUCT{};
    HDC hdc = platform::gdi::CreateWindowDc(hwnd);
    if (!hdc) return nullptr;
    ValidateRect(hwnd, nullptr);
    paint->hdc = hdc;
    GetClientRect(hwnd, &paint->rcPaint);
    return hdc;
}

BOOL EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint || !platform::gdi::IsWindowDcOf(paint->hdc, hwnd)) return FALSE;
    platform::gdi::ShowClientPicture(hwnd);
    DeleteDC(paint->hdc);
    return TRUE;
}
