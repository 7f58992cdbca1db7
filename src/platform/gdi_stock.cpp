// Stock objects: fixed handles in a range no created object ever uses.
#include "platform/gdi_stock.h"

HGDIOBJ GetStockObject(int index) {
    if (index < 0 || index > SYSTEM_FONT) return nullptr;
    return reinterpret_cast<HGDIOBJ>(static_cast<uintptr_t>(0x7000 + index));
}
