// Painting a window: each window has a client picture, its client size times the render
// scale, that its DCs draw into; EndPaint (and ReleaseDC after drawing) hands it to the
// window to show, with the rows its calls wrote since the window took it last. A client
// picture that shows another picture's pixels (a plain copy over all of it) hands the
// window that picture's pixels and written rows instead.
#include <algorithm>
#include <map>
#include <utility>

#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"
#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {
namespace {

std::mutex g_mutex;
std::map<HWND, std::shared_ptr<Picture>> g_clients;

// The picture `from` as a window takes it: width x height of its top left, changed in
// the rows written since a window took it last. Call with its lock held.
Frame Take(Picture& from, int width, int height) {
    Frame frame;
    frame.pixels = from.pixels.data();
    frame.pitch = static_cast<size_t>(from.width);
    frame.width = width;
    frame.height = height;
    frame.producer = from.producer;
    frame.since = from.taken;
    frame.number = ++from.taken;
    from.written.resize(static_cast<size_t>(from.height));
    frame.changed = RowBands(from.written, width);
    std::fill(from.written.begin(), from.written.end(), 0);
    return frame;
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
    auto& picture = g_clients[hwnd];
    if (!picture || picture->scale != scale || picture->width != width * scale || picture->height != height * scale) {
        picture = std::make_shared<Picture>();
        picture->width = width * scale;
        picture->height = height * scale;
        picture->scale = scale;
        picture->client = true;
        picture->shownVersion = picture->version;
        picture->pixels.assign(static_cast<size_t>(picture->width) * picture->height, 0xFF000000u);
    }
    return picture;
}

void ShowClientPicture(HWND hwnd, bool onlyWritten) {
    std::shared_ptr<Picture> picture;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_clients.find(hwnd);
        if (it == g_clients.end()) return;
        picture = it->second;
    }
    Damage damage;
    {
        std::lock_guard lock(picture->mutex);
        if (onlyWritten && picture->shownVersion == picture->version) return;
        picture->shownVersion = picture->version;
        // The picture shown is read where it is, held still by its own lock meanwhile.
        const std::shared_ptr<Picture> from = picture->copyOf;
        std::unique_lock<std::mutex> held = from ? std::unique_lock(from->mutex) : std::unique_lock<std::mutex>();
        damage = TakeFrame(hwnd, Take(from ? *from : *picture, picture->width, picture->height));
    }
    // Shown without the locks: showing may call back into code that draws.
    ShowTaken(hwnd, damage);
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
    platform::gdi::ShowClientPicture(hwnd, false);
    DeleteDC(paint->hdc);
    return TRUE;
}
