// Creation of the DirectMusic classes by class id, for CoCreateInstance.
#pragma once

#include "platform/sound/com.h"

namespace platform::sound {

HRESULT CreateDirectMusicObject(REFCLSID clsid, REFIID iid, void** object);

}  // namespace platform::sound
