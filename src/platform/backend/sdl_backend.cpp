// The SDL2 backend: one SDL window per window, opened at the player's scale of the
// game's client size (or fullscreen), pictures shown by its presenter (sdl_present.h),
// keys and game controllers turned into key messages, Alt+Enter and F11 toggling
// fullscreen inside the layer, focus loss queued as a message in order with the keys,
// and the program around the game told of the player's changes to the window and of
// the display going away.
#include <SDL2/SDL.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>

#include "platform/backend/backend.h"
#include "platform/backend/sdl_gamepads.h"
#include "platform/backend/sdl_keys.h"
#include "platform/backend/sdl_present.h"
#include "platform/backend/x11_display_lost.h"
#include "platform/core/hooks.h"
#include "platform/core/options.h"
#include "platform/core/window.h"
#include "platform/image/display_fit.h"
#include "platform/text/text_cp932.h"

namespace platform::backend {
namespace {

struct SdlWindow {
    SDL_Window* window = nullptr;
    std::unique_ptr<SdlPresenter> presenter;
    // The client size the game gave the window: the shape every picture keeps, whatever
    // size the user or fullscreen gives the real window.
    int clientWidth = 0;
    int clientHeight = 0;
    bool fullscreen = false;
    // The window size last asked for, to tell the player's resizing from our own.
    int askedWidth = 0;
    int askedHeight = 0;
    // Back from fullscreen until the window has the size asked for: the sizes it
    // passes through on the way are not the player's.
    bool leavingFullscreen = false;
    // The window's size when it went fullscreen (0 when it started fullscreen).
    int windowedWidth = 0;
    int windowedHeight = 0;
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
        const FitSize size = WindowSize(clientWidth, clientHeight);
        w.askedWidth = size.width;
        w.askedHeight = size.height;
        w.window = SDL_CreateWindow(Cp932ToUtf8(title).c_str(), x + kFrameExtraWidth / 2,
                                    y + kFrameExtraHeight - kFrameExtraWidth / 2, size.width, size.height,
                                    SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        if (!w.window) return false;
        w.presenter = std::make_unique<SdlPresenter>(w.window);
        if (!w.presenter->Ready()) {
            w.presenter.reset();
            SDL_DestroyWindow(w.window);
            return false;
        }
        // Fullscreen at start is applied once the window is shown: a hidden window's
        // surface would take the screen's size while the window keeps its own.
        w.fullscreen = options::GetDisplay().fullscreen;
        byId[SDL_GetWindowID(w.window)] = id;
        windows[id] = std::move(w);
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
            if (it->second.fullscreen) SDL_SetWindowFullscreen(it->second.window, SDL_WINDOW_FULLSCREEN_DESKTOP);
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
        if (!it->second.fullscreen) SetWindowedSize(it->second);
    }

    void Show(HWND id, std::shared_ptr<const Surface> picture, const Damage& damage) override {
        auto it = windows.find(id);
        if (it == windows.end() || !picture || picture->Empty()) return;
        SdlWindow& w = it->second;
        w.presenter->Show(picture, damage, w.clientWidth, w.clientHeight);
    }

    void PumpEvents() override {
        gamepads->Refresh(Target(0));
        SDL_Event e;
        while (SDL_PollEvent(&e)) Handle(e);
        for (auto& [id, w] : windows) {
            if (w.presenter->OverlayChanged()) Redraw(id, w);
        }
    }

    void ApplyDisplay() override {
        const options::Display display = options::GetDisplay();
        for (auto& [id, w] : windows) {
            if (w.fullscreen != display.fullscreen) {
                ToggleFullscreen(id);
                continue;
            }
            if (!w.fullscreen) SetWindowedSize(w);
            Redraw(id, w);
        }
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

    void UsableSize(int* width, int* height) override {
        SDL_Rect usable{0, 0, 0, 0};
        if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
            *width = usable.w;
            *height = usable.h;
        } else {
            DisplaySize(width, height);
        }
    }

    std::map<HWND, SdlWindow> windows;
    std::map<Uint32, HWND> byId;
    std::unique_ptr<Gamepads> gamepads = std::make_unique<Gamepads>();

private:
    static void Destroy(SdlWindow& w) {
        w.presenter.reset();
        if (w.window) SDL_DestroyWindow(w.window);
        w = SdlWindow{};
    }

    // The window's size in a window: the size the player last gave this screen's window
    // (made to fit the screen), else the player's scale of the game's client size.
    FitSize WindowSize(int clientWidth, int clientHeight) {
        const options::Display display = options::GetDisplay();
        const options::ClientSize remembered =
            options::RememberedClientSize(display, options::ClientSize{clientWidth, clientHeight});
        int usableWidth = 0, usableHeight = 0;
        UsableSize(&usableWidth, &usableHeight);
        if (remembered.width > 0 && remembered.height > 0) {
            return RememberedSizeFitted(FitSize{remembered.width, remembered.height}, usableWidth, usableHeight);
        }
        // A window smaller than the pictures' own scale would throw their detail away.
        const int scale = display.scale == options::kFitScale ? display.scale
                                                              : std::max(display.scale, options::RenderScale());
        return WindowSizeFor(scale, clientWidth, clientHeight, usableWidth, usableHeight);
    }

    void SetWindowedSize(SdlWindow& w) {
        const FitSize size = WindowSize(w.clientWidth, w.clientHeight);
        w.askedWidth = size.width;
        w.askedHeight = size.height;
        SDL_SetWindowSize(w.window, size.width, size.height);
    }

    // The last picture again; when it is gone the game paints the window anew.
    static void Redraw(HWND id, SdlWindow& w) {
        if (!w.presenter->Redraw(w.clientWidth, w.clientHeight)) InvalidateRect(id, nullptr, FALSE);
    }

    static void TellDisplayChanged(HWND id, const SdlWindow& w, int width, int height) {
        hooks::DisplayChanged(id, {w.fullscreen, width, height, w.clientWidth, w.clientHeight});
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
                if ((alt && (key == SDLK_RETURN || key == SDLK_KP_ENTER)) || (key == SDLK_F11 && !alt)) {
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
                SdlWindow& w = it->second;
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_CLOSE:
                        PostMessageA(target, WM_CLOSE, 0, 0);
                        break;
                    case SDL_WINDOWEVENT_EXPOSED:
                        Redraw(target, w);
                        InvalidateRect(target, nullptr, FALSE);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                        // The game's client area keeps its size; only the picture's scale follows.
                        Redraw(target, w);
                        break;
                    case SDL_WINDOWEVENT_RESIZED:
                        if (e.window.data1 == w.askedWidth && e.window.data2 == w.askedHeight) {
                            w.leavingFullscreen = false;
                        } else if (!w.fullscreen && !w.leavingFullscreen) {
                            w.askedWidth = e.window.data1;
                            w.askedHeight = e.window.data2;
                            TellDisplayChanged(target, w, e.window.data1, e.window.data2);
                        }
                        break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // Queued behind the keys that came first; its dispatch tells the hook.
                        PostMessageA(target, WM_KILLFOCUS, 0, 0);
                        break;
                    default:
                        break;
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
        // Back in a window, the window takes the size it had before fullscreen.
        if (w.fullscreen) SDL_GetWindowSize(w.window, &w.windowedWidth, &w.windowedHeight);
        SDL_SetWindowFullscreen(w.window, w.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        w.leavingFullscreen = !w.fullscreen;
        if (!w.fullscreen && w.windowedWidth > 0 && w.windowedHeight > 0) {
            w.askedWidth = w.windowedWidth;
            w.askedHeight = w.windowedHeight;
            SDL_SetWindowSize(w.window, w.windowedWidth, w.windowedHeight);
        } else if (!w.fullscreen) {
            SetWindowedSize(w);
        }
        options::Display display = options::GetDisplay();
        display.fullscreen = w.fullscreen;
        options::SetDisplay(display);
        int width = w.askedWidth, height = w.askedHeight;
        if (w.fullscreen) DisplaySize(&width, &height);
        Redraw(target, w);
        TellDisplayChanged(target, w, width, height);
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
    // A window surface is the display's own memory, never a texture drawn by OpenGL.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        if (why) *why = std::string("cannot open the display (") + SDL_GetError() + "); try: xvfb-run ./play";
        return nullptr;
    }
    if (Headless(SDL_GetCurrentVideoDriver()) && !Headless(requested)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        if (why) *why = "no usable display found; run it on a desktop, or headless with: xvfb-run ./play";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (driver && std::strcmp(driver, "x11") == 0) EndCleanlyOnLostDisplay();
    // Without controller support the keyboard still plays; controllers present now or
    // plugged in later arrive as device-added events.
    SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
    return std::make_unique<Sdl>();
}

}  // namespace platform::backend
