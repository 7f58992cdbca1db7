// Painting a window: each window has a client picture, its client size times the render
// scale, that its DCs draw into; EndPaint (and ReleaseDC after drawing) shows a copy of
// it in the window, unless the window shows that very picture already. The copy's
// memory is used again once the window has let go of it.
#include <map>

#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {
namespace {

// A window's client picture, and the copy last handed to the window, drawn into again
// for the next paint when the window has let go of it.
struct Client {
    std::shared_ptr<Picture> picture;
    std::shared_ptr<Surface> shown;
};

std::mutex g_mutex;
std::map<HWND, Client> g_clients;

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
    // Taken (and marked shown) under the picture's lock, shown without it: showing may
    // call back into code that draws.
    auto take = [&](Surface* copy) {
        std::lock_guard lock(picture->mutex);
        const uint64_t generation = picture->generation.load();
        picture->shownGeneration.store(generation);
        if (copy) {
            copy->width = picture->width;
            copy->height = picture->height;
            copy->pixels = picture->pixels;
        }
        return generation;
    };
    if (ShowAgainInClient(hwnd, take(nullptr))) return;
    std::shared_ptr<Surface> shown;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end()) return;  // the window went meanwhile
        auto& last = it->second.shown;
        if (!last || last.use_count() > 1) last = std::make_shared<Surface>();
        shown = last;
    }
    const uint64_t generation = take(shown.get());
    ShowInClient(hwnd, std::move(shown), generation);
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
