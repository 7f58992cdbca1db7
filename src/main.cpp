// zubarino: starts the platform layer on a real window and runs the program entry.
#include <cstdio>
#include <string>

#include "game/win_main.h"
#include "platform/core/platform.h"

int main() {
    std::string why;
    if (!platform::Init(platform::BackendKind::Sdl, &why)) {
        std::fprintf(stderr, "zubarino: %s\n", why.c_str());
        return 1;
    }
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    platform::Shutdown();
    return result;
}
