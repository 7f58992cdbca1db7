// How one SDL window puts pictures on the screen: one copy per new picture (of its
// damaged parts, where the damage is known), into a streaming texture that the graphics
// processor scales, or, without one, straight into the window's surface with our own
// choice of scaling; letterboxed with black bars, the player's filter applied, the
// overlay drawn on top.
#pragma once

#include <SDL2/SDL.h>

#include <cstdint>
#include <memory>

#include "platform/backend/present_choice.h"
#include "platform/backend/sdl_handles.h"
#include "platform/core/options.h"
#include "platform/image/damage.h"
#include "platform/image/letterbox.h"
#include "platform/image/surface.h"

namespace platform::backend {

class SdlPresenter {
public:
    explicit SdlPresenter(SDL_Window* window);
    // On the given path, whatever the process chose: for tests and benchmarks of each.
    SdlPresenter(SDL_Window* window, PresentPath path);

    bool Ready() const { return path_ == PresentPath::WindowSurface || renderer_; }
    PresentPath Path() const { return path_; }

    // A new picture, shown in the shape of shapeWidth x shapeHeight. Where the damage
    // counts against the picture shown last and nothing else changed in the window,
    // only its rectangles are drawn again.
    void Show(const std::shared_ptr<const Surface>& picture, const Damage& damage, int shapeWidth, int shapeHeight);
    // The last picture again, for a window resized or uncovered or a changed overlay;
    // false when it is no longer at hand and the window has to paint again.
    bool Redraw(int shapeWidth, int shapeHeight);
    // Whether the overlay to show differs from the one drawn last.
    bool OverlayChanged() const;

private:
    void TakeOverlay();
    bool Upload(const Surface& picture, const Damage* damage);
    void DrawRenderer(int shapeWidth, int shapeHeight);
    void DrawSurface(const Surface& picture, int shapeWidth, int shapeHeight, const Damage* damage);
    void DrawDamage(const Surface& picture, const PlaceRect& place, const Damage& damage, int whole);
    void Enlarge(const Surface& picture, int whole);

    // What the window surface holds from the last whole drawing: while all of it still
    // holds, a picture with damage against the last one needs only that part again.
    struct Drawn {
        SDL_Surface* screen = nullptr;
        int screenWidth = 0, screenHeight = 0;
        PlaceRect place;
        int pictureWidth = 0, pictureHeight = 0;
        options::Filter filter = options::Filter::Linear;
        bool overlay = false;
        bool operator==(const Drawn&) const = default;
    };
    Drawn drawn_;
    // The last picture at the sharp filter's whole scale, while the window surface shows
    // it through that filter; kept between pictures so that no frame makes one anew.
    Surface enlarged_;

    SDL_Window* window_;
    PresentPath path_ = PresentPath::WindowSurface;
    // Declared before its textures, so that it goes after them.
    RendererHandle renderer_;
    TextureHandle texture_;   // the picture, for the renderer
    TextureHandle sharp_;     // the picture at a whole scale, for the sharp filter
    TextureHandle overlayTexture_;
    int textureWidth_ = 0, textureHeight_ = 0;
    bool textureHoldsLast_ = false;  // the texture holds the picture shown last
    int sharpWidth_ = 0, sharpHeight_ = 0;
    std::weak_ptr<const Surface> last_;    // held by the code that drew it; never kept alive here
    Surface overlay_;
    uint64_t overlayGeneration_ = 0;
};

}  // namespace platform::backend
