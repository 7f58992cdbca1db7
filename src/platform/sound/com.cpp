// Per-thread COM initialisation count and class creation.
#include "platform/sound/com.h"

#include "platform/sound/dmusic_classes.h"

namespace {
thread_local int t_comInits = 0;
}  // namespace

// Counts per thread: the first call gives S_OK, later ones S_FALSE, and each adds one that needs
// its own CoUninitialize.
HRESULT CoInitialize(void*) { return t_comInits++ == 0 ? S_OK : S_FALSE; }

void CoUninitialize() {
    // Extra calls leave the count at zero instead of going negative.
    if (t_comInits > 0) --t_comInits;
}

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, void** object) {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (t_comInits == 0) return CO_E_NOTINITIALIZED;
    if (outer) return CLASS_E_NOAGGREGATION;
    // Either in-process bit is enough.
    if ((context & CLSCTX_INPROC) == 0) return REGDB_E_CLASSNOTREG;
    return platform::sound::CreateDirectMusicObject(clsid, iid, object);
}
