// Row damage: the bands of rows in which a picture differs from the one before it.
#include <cstring>

#include "platform/image/damage.h"

Damage RowBands(const std::vector<uint8_t>& rowChanged, int width, const Surface* since) {
    Damage damage{since, {}};
    for (int y = 0; y < static_cast<int>(rowChanged.size()); ++y) {
        if (!rowChanged[static_cast<size_t>(y)]) continue;
        if (!damage.rects.empty() && damage.rects.back().y1 == y) {
            damage.rects.back().y1 = y + 1;
        } else {
            damage.rects.push_back({0, y, width, y + 1});
        }
    }
    return damage;
}

Damage RowDamage(const Surface& now, const Surface& before) {
    if (now.width != before.width || now.height != before.height) return {};
    std::vector<uint8_t> changed(static_cast<size_t>(now.height));
    const size_t bytes = static_cast<size_t>(now.width) * 4;
    for (int y = 0; y < now.height; ++y) changed[static_cast<size_t>(y)] = std::memcmp(now.Row(y), before.Row(y), bytes) != 0;
    return RowBands(changed, now.width, &before);
}
