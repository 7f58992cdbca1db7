// What every call into a picture shares: the lock that first copies in the pixels a
// client picture only shows, and the rows the calls wrote.
#include <algorithm>

#include "platform/gdi/gdi_internal.h"

namespace platform::gdi {
namespace {

// Copies into a client picture the pixels of the picture it shows. Call with both
// pictures' locks held.
void CopyIn(Picture& client, const Picture& from) {
    for (int y = 0; y < client.height; ++y) std::copy_n(from.Row(y), client.width, client.Row(y));
    client.copyOf.reset();
    client.Wrote(client.Whole());
}

}  // namespace

void Picture::Wrote(PixelRect area) {
    ++version;
    area = Intersection(area, Whole());
    if (area.Empty()) return;
    written.resize(static_cast<size_t>(height));
    std::fill(written.begin() + area.y0, written.begin() + area.y1, 1);
}

PixelsLock::PixelsLock(Picture& a, Picture& b) {
    for (;;) {
        a_ = std::unique_lock(a.mutex, std::defer_lock);
        if (&a == &b) {
            a_.lock();
        } else {
            b_ = std::unique_lock(b.mutex, std::defer_lock);
            std::lock(a_, b_);
        }
        Picture* client = a.copyOf ? &a : b.copyOf ? &b : nullptr;
        if (!client) return;
        const std::shared_ptr<Picture> from = client->copyOf;
        if (from.get() == &a || from.get() == &b) {
            CopyIn(*client, *from);
            continue;
        }
        // Its pixels come from a third picture: copy them in holding only those two.
        if (b_.owns_lock()) b_.unlock();
        a_.unlock();
        std::scoped_lock both(client->mutex, from->mutex);
        if (client->copyOf == from) CopyIn(*client, *from);
    }
}

}  // namespace platform::gdi
