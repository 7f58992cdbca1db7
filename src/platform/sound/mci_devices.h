// The layer's handle on the MCI devices: closing them all when the output stops.
#pragma once

namespace platform::sound {

// Closes every open device, aborting pending notifications.
void CloseAllMciDevices();

}  // namespace platform::sound
