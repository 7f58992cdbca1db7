// The SDL2 backend: one SDL window per window, pictures uploaded to a streaming
// texture and scaled by SDL with linear filtering into the largest rectangle of the
// client area's shape that fits the window or the screen, keys and game controllers
// turned into key messages, Alt+Enter toggling fullscreen inside the layer.
#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_gamepads.h"
#include "platform/backend/sdl_keys.h"
#include "platform/image/letterbox.h"
#include "platform/text/text_cp932.h"
#include "platform/core/window.h"

namespace platform::backend {
namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    int textureWidth = 0;
    int textureHeight = 0;
    // The client size the game gave the window: the shape every picture keeps, whatever
    // size the user or fullscreen gives the real window.
    int clientWidth = 0;
    int clientHeight = 0;
    bool fullscreen = false;
};

bool Headless(const char* driver) {
    return driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
}

class Sdl : public Backend {
public:
    ~Sdl() override {
        for (auto& [id, w] : windows) Destroy(w);
        gamepads.reset();
        SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    bool OpenWindow(HWND id, const std::string& title, int x, int y, int clientWidth, int clientHeight) override {
        SdlWindow w;
        w.clientWidth = clientWidth;
        w.clientHeight = clientHeight;
        w.window = SDL_CreateWindow(Cp932ToUtf8(title).c_str(), x + kFrameExtraWidth / 2,
                                    y + kFrameExtraHeight - kFrameExtraWidth / 2, std::max(1, clientWidth),
                                    std::max(1, clientHeight), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!w.window) return false;
        w.renderer = SDL_CreateRenderer(w.window, -1, 0);
        if (!w.renderer) w.renderer = SDL_CreateRenderer(w.window, -1, SDL_RENDERER_SOFTWARE);
        if (!w.renderer) {
            SDL_DestroyWindow(w.window);
            return false;
        }
        SDL_SetRenderDrawColor(w.renderer, 0, 0, 0, 255);
        byId[SDL_GetWindowID(w.window)] = id;
        windows[id] = w;
        return true;
    }

    void CloseWindow(HWND id) override {
        auto it = windows.find(id);
        if (it == windows.end()) return;
        byId.erase(SDL_GetWindowID(it->second.window));
        Destroy(it->second);
        windows.erase(it);
    }

    void SetVisible(HWND id, bool visible) override {
        auto it = windows.find(id);
        if (it == windows.end()) return;
        if (visible) {
            SDL_ShowWindow(it->second.window);
            SDL_RaiseWindow(it->second.window);
        } else {
            SDL_HideWindow(it->second.window);
        }
    }

    void ResizeClient(HWND id, int clientWidth, int clientHeight) override {
        auto it = windows.find(id);
        if (it == windows.end()) return;
        it->second.clientWidth = clientWidth;
        it->second.clientHeight = clientHeight;
        if (!it->second.fullscreen) SDL_SetWindowSize(it->second.window, std::max(1, clientWidth), std::max(1, clientHeight));
    }

    void Show(HWND id, std::shared_ptr<const Surface> picture) override {
        auto it = windows.find(id);
        if (it == windows.end() || !picture || picture->Empty()) return;
        SdlWindow& w = it->second;
        if (!w.texture || w.textureWidth != picture->width || w.textureHeight != picture->height) {
            if (w.texture) SDL_DestroyTexture(w.texture);
            w.texture = SDL_CreateTexture(w.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                          picture->width, picture->height);
            w.textureWidth = picture->width;
            w.textureHeight = picture->height;
            if (!w.texture) return;
        }
        SDL_UpdateTexture(w.texture, nullptr, picture->pixels.data(), picture->width * 4);
        Render(w);
    }

    void PumpEvents() override {
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
    }

    void DisplaySize(int* width, int* height) override {
        SDL_DisplayMode mode;
        if (SDL_GetDesktopDisplayMode(0, &mode) == 0) {
            *width = mode.w;
            *height = mode.h;
        } else {
            *width = 1280;
            *height = 1024;
        }
    }

    std::map<HWND, SdlWindow> windows;
    std::map<Uint32, HWND> byId;
    std::unique_ptr<Gamepads> gamepads = std::make_unique<Gamepads>();

private:
    static void Destroy(SdlWindow& w) {
        if (w.texture) SDL_DestroyTexture(w.texture);
        if (w.renderer) SDL_DestroyRenderer(w.renderer);
        if (w.window) SDL_DestroyWindow(w.window);
        w = SdlWindow{};
    }

    // The picture in the largest rectangle of the client area's shape that fits the
    // window (or the screen), centred, the rest black.
    static void Render(SdlWindow& w) {
        SDL_RenderClear(w.renderer);
        if (w.texture) {
            int outW = 0, outH = 0;
            SDL_GetRendererOutputSize(w.renderer, &outW, &outH);
            const bool shaped = w.clientWidth > 0 && w.clientHeight > 0;
            const PlaceRect place = LetterboxRect(shaped ? w.clientWidth : w.textureWidth,
                                                  shaped ? w.clientHeight : w.textureHeight, outW, outH);
            const SDL_Rect dest{place.x, place.y, place.width, place.height};
            SDL_RenderCopy(w.renderer, w.texture, nullptr, &dest);
        }
        SDL_RenderPresent(w.renderer);
    }

    HWND Target(Uint32 windowId) {
        auto it = byId.find(windowId);
        if (it != byId.end()) return it->second;
        return windows.empty() ? nullptr : windows.rbegin()->first;
    }

    void Handle(const SDL_Event& e) {
        if (gamepads->Handle(e, Target(0))) return;
        switch (e.type) {
            case SDL_QUIT:
                for (auto& [id, w] : windows) PostMessageA(id, WM_CLOSE, 0, 0);
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP: {
                HWND target = Target(e.key.windowID);
                const bool down = e.type == SDL_KEYDOWN;
                const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
                const SDL_Keycode key = e.key.keysym.sym;
                if (alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) {
                    if (down && !e.key.repeat) ToggleFullscreen(target);
                    break;
                }
                const WPARAM vk = VirtualKeyFor(key);
                const bool system = alt || vk == VK_MENU;
                LPARAM lParam = 1 | (static_cast<LPARAM>(e.key.keysym.scancode & 0xFF) << 16);
                if (!down || e.key.repeat) lParam |= LPARAM{1} << 30;
                if (!down) lParam |= LPARAM{1} << 31;
                const UINT message =
                    down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
                PostMessageA(target, message, vk, lParam);
                break;
            }
            case SDL_WINDOWEVENT: {
                HWND target = Target(e.window.windowID);
                auto it = windows.find(target);
                if (it == windows.end()) break;
                if (e.window.event == SDL_WINDOWEVENT_CLOSE) {
                    PostMessageA(target, WM_CLOSE, 0, 0);
                } else if (e.window.event == SDL_WINDOWEVENT_EXPOSED) {
                    Render(it->second);
                    InvalidateRect(target, nullptr, FALSE);
                } else if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    // The game's client area keeps its size; only the picture's scale follows.
                    Render(it->second);
                }
                break;
            }
            default:
                break;
        }
    }

    void ToggleFullscreen(HWND target) {
        auto it = windows.find(target);
        if (it == windows.end()) return;
        SdlWindow& w = it->second;
        w.fullscreen = !w.fullscreen;
        SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        if (!w.fullscreen) SDL_SetWindowSize(w.window, std::max(1, w.clientWidth), std::max(1, w.clientHeight));
        Render(w);
    }
};

}  // namespace

std::unique_ptr<Backend> MakeSdl(std::string* why) {
    const char* requested = std::getenv("SDL_VIDEODRIVER");
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    const bool noDisplay = (!x11 || !*x11) && (!wayland || !*wayland);
    if (noDisplay && (!requested || !*requested)) {
        if (why) *why = "no display found (DISPLAY is not set); run it on a desktop, or headless with: xvfb-run ./play";
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (why) *why = std::string("cannot open the display (") + SDL_GetError() + "); try: xvfb-run ./play";
        return nullptr;
    }
    if (Headless(SDL_GetCurrentVideoDriver()) && !Headless(requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (why) *why = "no usable display found; run it on a desktop, or headless with: xvfb-run ./play";
        return nullptr;
    }
    // Without controller support the keyboard still plays; controllers present now or
    // plugged in later arrive as device-added events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return std::make_unique<Sdl>();
}

}  // namespace platform::backend
