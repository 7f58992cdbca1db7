// The end of the game when its X display goes away under it (the X server ends, the
// session logs out, XWayland restarts). Xlib's own answer is exit(), which runs the
// static destructors while the game's threads still run, and so crashes; here the
// program around the game finishes its files instead, one line on stderr says what
// happened, and the process ends at once with exit code 1.
#pragma once

namespace platform::backend {

// Takes over Xlib's answer to a broken connection; for SDL's x11 video driver, once
// its video is initialised.
void EndCleanlyOnLostDisplay();

}  // namespace platform::backend
