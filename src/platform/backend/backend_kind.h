// The two backends the layer runs on, as start-up chooses one.
#pragma once

namespace platform {

enum class BackendKind {
    Sdl,       // real window, keyboard, sound and clock
    Headless,  // no window system; virtual clock, injected keys, readable pixels
};

}  // namespace platform
