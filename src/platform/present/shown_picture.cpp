// The pictures the windows show, one per window, brought up to date row by row.
#include "platform/present/shown_picture.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "platform/backend/backend.h"
#include "platform/core/window_internal.h"

namespace platform {
namespace {

struct Shown {
    std::shared_ptr<Surface> picture;
    uint64_t producer = 0;
    uint64_t number = 0;
};

std::atomic<uint64_t> g_nextProducer{1};
// Guards the records and every write into a shown picture; held neither while the
// backend shows nor by anything that draws.
std::mutex g_mutex;
std::map<HWND, Shown> g_shown;

// Whether the window's picture has the size of a width x height frame.
bool SameSize(const Shown& shown, int width, int height) {
    return shown.picture && shown.picture->width == width && shown.picture->height == height;
}

// Whether what a producer says changed since its picture `since` counts against what the
// window shows: the window took that very picture last.
bool Follows(const Shown& shown, uint64_t producer, uint64_t since) {
    return since != 0 && shown.producer == producer && shown.number == since;
}

}  // namespace

uint64_t NewProducer() { return g_nextProducer.fetch_add(1); }

Damage TakeFrame(HWND hwnd, const Frame& frame) {
    Damage damage{false, {}};
    if (!frame.pixels || frame.width <= 0 || frame.height <= 0 || frame.pitch < static_cast<size_t>(frame.width) ||
        !ClientSize(hwnd, nullptr, nullptr))
        return damage;
    std::lock_guard lock(g_mutex);
    Shown& shown = g_shown[hwnd];
    const PixelRect whole{0, 0, frame.width, frame.height};
    const bool sameSize = SameSize(shown, frame.width, frame.height);
    const bool follows = sameSize && Follows(shown, frame.producer, frame.since);
    shown.producer = frame.producer;
    shown.number = frame.number;
    if (!sameSize) {
        shown.picture = std::make_shared<Surface>(frame.width, frame.height);
        for (int y = 0; y < frame.height; ++y)
            std::copy_n(frame.pixels + static_cast<size_t>(y) * frame.pitch, frame.width, shown.picture->Row(y));
        return Damage{true, {whole}};
    }
    const std::vector<PixelRect> areas = follows ? frame.changed : std::vector<PixelRect>{whole};
    // Someone holds the picture shown: it stays as it is, and a frame that changes it
    // goes into a copy.
    if (shown.picture.use_count() > 1) {
        std::vector<PixelRect> changed;
        for (const PixelRect& area : areas) FindChangedRows(frame.pixels, frame.pitch, *shown.picture, area, &changed);
        if (changed.empty()) return damage;
        shown.picture = std::make_shared<Surface>(*shown.picture);
    }
    for (const PixelRect& area : areas)
        CopyChangedRows(frame.pixels, frame.pitch, *shown.picture, area, &damage.rects);
    return damage;
}

Damage AdoptFrame(HWND hwnd, std::shared_ptr<Surface> picture, uint64_t producer, uint64_t number, uint64_t since,
                  std::vector<PixelRect> changed) {
    Damage damage{false, {}};
    if (!picture || picture->Empty() || !ClientSize(hwnd, nullptr, nullptr)) return damage;
    std::lock_guard lock(g_mutex);
    Shown& shown = g_shown[hwnd];
    const PixelRect whole{0, 0, picture->width, picture->height};
    const bool sameSize = SameSize(shown, picture->width, picture->height);
    if (sameSize && Follows(shown, producer, since)) {
        damage.rects = std::move(changed);
    } else if (sameSize) {
        FindChangedRows(picture->pixels.data(), static_cast<size_t>(picture->width), *shown.picture, whole,
                        &damage.rects);
    } else {
        damage = Damage{true, {whole}};
    }
    shown = Shown{std::move(picture), producer, number};
    return damage;
}

void ShowTaken(HWND hwnd, const Damage& damage) {
    std::shared_ptr<const Surface> picture;
    {
        std::lock_guard lock(g_mutex);
        auto it = g_shown.find(hwnd);
        if (it == g_shown.end() || !it->second.picture) return;
        picture = it->second.picture;
    }
    NoteShown();
    if (auto* backend = backend::Current()) backend->Show(hwnd, std::move(picture), damage);
}

std::shared_ptr<const Surface> LastShown(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    auto it = g_shown.find(hwnd);
    return it == g_shown.end() ? nullptr : it->second.picture;
}

void DropShown(HWND hwnd) {
    std::lock_guard lock(g_mutex);
    g_shown.erase(hwnd);
}

void ResetShown() {
    std::lock_guard lock(g_mutex);
    g_shown.clear();
}

}  // namespace platform
