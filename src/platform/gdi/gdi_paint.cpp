// Painting a window: each window has a client picture, its client size times the render
// scale, that its DCs draw into; EndPaint (and ReleaseDC after drawing) shows it in the
// window, unless the window shows that very picture already. Showing hands the window
// the picture's own buffer, with the rows that differ from the picture shown before,
// and gives the picture the buffer shown before that, once the window has let go of it,
// to be brought up to date only if the next call does not draw over all of it, and then
// only in the rows that the last two shows changed. A picture whose last call copied a
// memory picture's lent buffer whole shows that buffer as it is.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/gdi/gdi_internal.h"
#include "platform/image/damage.h"

namespace platform::gdi {
namespace {

// A window's client picture; the buffer the window shows now (the picture's own, or one
// it borrowed), the picture's own buffer shown last, and the one shown before that,
// which the next show of its own traded with the picture when the window has let go of
// it.
struct Client {
    std::shared_ptr<Picture> picture;
    std::shared_ptr<const Surface> shown;
    std::shared_ptr<Surface> lastOwn;
    std::shared_ptr<Surface> spare;
};

// After a picture that changed in more than three rows of four, the next few are taken
// as wholly new without comparing their rows: in a moving scene comparing costs more
// than it saves. A borrowed buffer is compared on its own, not while being copied, so
// for it more than half the rows is busy.
constexpr int kUncomparedAfterBusy = 7;

bool Busy(const Damage& damage, int height, bool borrowed) {
    int rows = 0;
    for (const PixelRect& r : damage.rects) rows += r.y1 - r.y0;
    return borrowed ? rows * 2 > height : rows * 4 > height * 3;
}

std::mutex g_mutex;
std::map<HWND, Client> g_clients;

// Whether the rows of the next picture shown are compared with this one's, whose damage
// is `damage`.
void CountCompared(Picture& picture, const Damage& damage, int height, bool borrowed) {
    if (damage.since && Busy(damage, height, borrowed)) picture.uncompared = kUncomparedAfterBusy;
    picture.compareRows = picture.uncompared == 0;
    if (picture.uncompared > 0) --picture.uncompared;
}

// Shows the buffer the picture borrowed, as it is.
void ShowBorrowed(HWND hwnd, const std::shared_ptr<Picture>& picture, std::shared_ptr<const Surface> lent,
                  uint64_t generation) {
    std::shared_ptr<const Surface> before;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end() || it->second.picture != picture) return;  // the window went meanwhile
        before = std::exchange(it->second.shown, lent);
    }
    Damage damage;
    {
        std::lock_guard lock(picture->mutex);
        if (before && picture->compareRows) damage = RowDamage(*lent, *before);
        CountCompared(*picture, damage, lent->height, true);
        picture->shownChanged.clear();
        picture->changedSince.reset();
    }
    ShowInClient(hwnd, std::move(lent), generation, std::move(damage));
}

}  // namespace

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
        picture->client = true;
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
    std::shared_ptr<const Surface> lent;
    {
        std::lock_guard lock(picture->mutex);
        generation = picture->generation.load();
        picture->shownGeneration.store(generation);
        lent = picture->borrowed;
    }
    if (ShowAgainInClient(hwnd, generation)) return;
    if (lent) {
        ShowBorrowed(hwnd, picture, std::move(lent), generation);
        return;
    }
    std::shared_ptr<Surface> handed;
    std::shared_ptr<const Surface> before;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end() || it->second.picture != picture) return;  // the window went meanwhile
        Client& client = it->second;
        if (!client.spare || client.spare.use_count() > 1) client.spare = std::make_shared<Surface>();
        handed = std::move(client.spare);
        client.spare = std::exchange(client.lastOwn, handed);
        before = std::exchange(client.shown, handed);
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
        handed->stride = 0;
        handed->pixels.resize(picture->pixels.size());
        std::swap(handed->pixels, picture->pixels);
        picture->handedOut = handed;
        if (before && picture->compareRows) {
            damage = picture->rowsAgainst.lock() == before
                         ? RowBands(picture->rowsChanged, handed->width, before.get())
                         : RowDamage(*handed, *before);
        }
        CountCompared(*picture, damage, handed->height, false);
        // The picture now holds the buffer the last show of its own compared with: it
        // differs from the one handed out only in rows that changed at that show or at
        // this one.
        std::vector<uint8_t> changed = damage.since ? RowsOf(damage.rects, handed->height) : std::vector<uint8_t>{};
        picture->stale = {picture->Whole()};
        const bool handedBack = picture->changedSince.lock() == handed;
        if (!changed.empty() && handedBack && picture->shownChanged.size() == changed.size()) {
            std::vector<uint8_t> rows = changed;
            for (size_t y = 0; y < rows.size(); ++y) rows[y] |= picture->shownChanged[y];
            picture->stale = RowBands(rows, picture->width, nullptr).rects;
        }
        if (picture->stale.empty()) picture->handedOut.reset();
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
