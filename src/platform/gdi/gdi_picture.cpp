// A 32-bit picture's buffer while a window holds it: the parts brought back before a
// call needs them, a picture's buffer lent whole to a window, and the buffers the windows
// give back.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {
namespace {

// Two buffers cover a lent picture: one the window shows, one being drawn.
constexpr size_t kKeptBuffers = 2;

}  // namespace

void BufferPool::Give(std::vector<uint32_t> buffer) {
    std::lock_guard lock(mutex_);
    if (free_.size() < kKeptBuffers) free_.push_back(std::move(buffer));
}

std::vector<uint32_t> BufferPool::Take(size_t size) {
    std::lock_guard lock(mutex_);
    for (auto it = free_.begin(); it != free_.end(); ++it) {
        if (it->size() != size) continue;
        std::vector<uint32_t> buffer = std::move(*it);
        free_.erase(it);
        return buffer;
    }
    return {};
}

void Picture::Ready() {
    if (!pixels.empty() || !handedOut) return;
    const size_t size = static_cast<size_t>(width) * height;
    if (pool) pixels = pool->Take(size);
    if (pixels.size() != size) pixels.assign(size, 0xFF000000u);
}

void Picture::SettleFor(PixelRect area, bool covered) {
    Ready();
    area = Intersection(area, Whole());
    if (covered && undrawn) Subtract(&*undrawn, area);
    if (!handedOut) return;
    if (!covered) {
        const Surface& from = *handedOut;
        for (const PixelRect& rect : stale) {
            const PixelRect r = Intersection(rect, area);
            for (int y = r.y0; y < r.y1; ++y) std::copy(from.Row(y) + r.x0, from.Row(y) + r.x1, Row(y) + r.x0);
        }
    }
    Subtract(&stale, area);
    if (stale.empty()) handedOut.reset();
}

std::shared_ptr<const Surface> Lend(Picture& picture, int width, int height) {
    const std::shared_ptr<const Surface>& held = picture.handedOut;
    if (picture.pixels.empty() && held && held->width == width && held->height == height &&
        held->Pitch() == picture.width)
        return held;
    picture.Settle();
    if (!picture.pool) picture.pool = std::make_shared<BufferPool>();
    auto* lent = new Surface;
    lent->width = width;
    lent->height = height;
    lent->stride = picture.width;
    lent->pixels = std::move(picture.pixels);
    picture.pixels = {};
    std::weak_ptr<BufferPool> pool = picture.pool;
    picture.handedOut = std::shared_ptr<const Surface>(lent, [pool](Surface* s) {
        if (auto kept = pool.lock()) kept->Give(std::move(s->pixels));
        delete s;
    });
    picture.stale = {picture.Whole()};
    return picture.handedOut;
}

}  // namespace platform::gdi
