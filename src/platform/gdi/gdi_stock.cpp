// Stock objects: fixed handles in a range no created object ever uses, and the colour
// each stock pen or brush draws with.
#include "platform/gdi/gdi_stock.h"

#include "platform/gdi/gdi_internal.h"

namespace {

constexpr uintptr_t kStockBase = 0x7000;

bool Known(int index) {
    return index == WHITE_BRUSH || index == BLACK_BRUSH || index == WHITE_PEN || index == BLACK_PEN ||
           index == SYSTEM_FONT;
}

}  // namespace

HGDIOBJ GetStockObject(int index) {
    if (!Known(index)) return nullptr;
    return reinterpret_cast<HGDIOBJ>(kStockBase + static_cast<uintptr_t>(index));
}

namespace platform::gdi {

int StockIndex(HGDIOBJ object) {
    const uintptr_t id = reinterpret_cast<uintptr_t>(object);
    if (id < kStockBase || id > kStockBase + SYSTEM_FONT) return -1;
    const int index = static_cast<int>(id - kStockBase);
    return Known(index) ? index : -1;
}

uint32_t StockColour(int index) {
    return index == WHITE_BRUSH || index == WHITE_PEN ? 0xFFFFFFFFu : 0xFF000000u;
}

}  // namespace platform::gdi
