// Presentation for the sdl backend. The path is chosen once for the process: the first
// window tries SDL's renderer and, when that is OpenGL drawn by the processor (or SDL's
// own software renderer), gives it up for the window surface, where a picture at the
// window's size is one row copy and a scaled one is stretched straight into the surface
// (our linear stretch, SDL's for nearest pixels).
#include "platform/backend/sdl_present.h"

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/options.h"
#include "platform/core/overlay.h"
#include "platform/image/compose.h"
#include "platform/image/copy_out.h"
#include "platform/image/display_fit.h"
#include "platform/image/letterbox.h"
#include "platform/image/scale.h"
#include "platform/text/overlay_box.h"

namespace platform::backend {
namespace {

constexpr unsigned kGlRenderer = 0x1F01;

// GL_RENDERER of the current OpenGL context, the one the renderer just made.
std::string GlRendererName() {
    using GetString = const unsigned char* (*)(unsigned);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = get ? get(kGlRenderer) : nullptr;
    return name ? reinterpret_cast<const char*>(name) : "";
}

// Surfaces whose pixels are laid out as ours: 32 bits, blue in the low byte.
bool OurLayout(const SDL_Surface* s) {
    return s && (s->format->format == SDL_PIXELFORMAT_RGB888 || s->format->format == SDL_PIXELFORMAT_ARGB8888);
}

PlaceRect Place(int shapeWidth, int shapeHeight, int pictureWidth, int pictureHeight, int outWidth, int outHeight) {
    const bool shaped = shapeWidth > 0 && shapeHeight > 0;
    return LetterboxRect(shaped ? shapeWidth : pictureWidth, shaped ? shapeHeight : pictureHeight, outWidth, outHeight);
}

// The black bars around the picture's place.
void FillBars(SDL_Surface* s, const PlaceRect& p) {
    const SDL_Rect bars[] = {{0, 0, s->w, p.y},
                             {0, p.y + p.height, s->w, s->h - p.y - p.height},
                             {0, p.y, p.x, p.height},
                             {p.x + p.width, p.y, s->w - p.x - p.width, p.height}};
    for (const SDL_Rect& bar : bars) {
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(s, &bar, 0);
    }
}

// How a picture reaches its place in the window surface.
enum class Way {
    Copy,     // at its own size
    Nearest,  // SDL's stretch
    Linear,   // our stretch
    Sharp,    // enlarged by a whole scale, then our stretch
};

Way WayFor(options::Filter filter, int pictureWidth, int pictureHeight, const PlaceRect& place, int whole) {
    if (place.width == pictureWidth && place.height == pictureHeight) return Way::Copy;
    const bool exact = whole * pictureWidth == place.width && whole * pictureHeight == place.height;
    if (filter == options::Filter::Nearest || (filter == options::Filter::Sharp && exact)) return Way::Nearest;
    return filter == options::Filter::Sharp && whole > 1 ? Way::Sharp : Way::Linear;
}

std::optional<PresentPath> g_chosen;  // window thread only

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
    if (!g_chosen || *g_chosen == PresentPath::Renderer) {
        renderer_.reset(SDL_CreateRenderer(window, -1, 0));
        SDL_RendererInfo info{};
        std::string name;
        if (renderer_ && SDL_GetRendererInfo(renderer_.get(), &info) == 0) name = info.name;
        g_chosen = ChoosePresentPath(name, name.rfind("opengl", 0) == 0 ? GlRendererName() : "");
    }
    path_ = *g_chosen;
    if (path_ == PresentPath::WindowSurface) {
        renderer_.reset();
        if (!OurLayout(SDL_GetWindowSurface(window))) {
            path_ = PresentPath::Renderer;
            renderer_.reset(SDL_CreateRenderer(window, -1, 0));
            if (!renderer_) renderer_.reset(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
        }
    }
    if (renderer_) SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
}

SdlPresenter::SdlPresenter(SDL_Window* window, PresentPath path) : window_(window), path_(path) {
    if (path_ == PresentPath::Renderer) renderer_.reset(SDL_CreateRenderer(window, -1, 0));
    if (renderer_) SDL_SetRenderDrawColor(renderer_.get(), 0, 0, 0, 255);
}

bool SdlPresenter::OverlayChanged() const { return overlay::Current().generation != overlayGeneration_; }

void SdlPresenter::TakeOverlay() {
    overlay::Now now = overlay::Current();
    overlayGeneration_ = now.generation;
    overlay_ = OverlayBox(now.lines);
    if (path_ != PresentPath::Renderer) return;
    overlayTexture_.reset();
    if (overlay_.Empty()) return;
    overlayTexture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                            overlay_.width, overlay_.height));
    if (!overlayTexture_) return;
    SDL_UpdateTexture(overlayTexture_.get(), nullptr, overlay_.pixels.data(), overlay_.width * 4);
    SDL_SetTextureBlendMode(overlayTexture_.get(), SDL_BLENDMODE_BLEND);
}

void SdlPresenter::Show(const std::shared_ptr<const Surface>& picture, const Damage& damage, int shapeWidth,
                        int shapeHeight) {
    if (!picture || picture->Empty()) return;
    // The damage counts against the picture the window showed before, which this
    // presenter drew last unless it has drawn none.
    const bool follows = !damage.whole && !last_.expired();
    last_ = picture;
    if (OverlayChanged()) TakeOverlay();
    if (path_ == PresentPath::WindowSurface) {
        DrawSurface(*picture, shapeWidth, shapeHeight, follows ? &damage : nullptr);
        return;
    }
    if (Upload(*picture, follows ? &damage : nullptr)) DrawRenderer(shapeWidth, shapeHeight);
}

// Brings the texture to picture: only the damaged rectangles while it holds the picture
// the damage counts against, else all of it, into a new texture when the size changed;
// false when there is no texture. The renderer's upload is the one copy: OpenGL reads
// our rows directly.
bool SdlPresenter::Upload(const Surface& picture, const Damage* damage) {
    if (!texture_ || textureWidth_ != picture.width || textureHeight_ != picture.height) {
        texture_.reset(SDL_CreateTexture(renderer_.get(), SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                         picture.width, picture.height));
        textureWidth_ = picture.width;
        textureHeight_ = picture.height;
        textureHoldsLast_ = false;
        if (!texture_) return false;
    }
    const int pitch = picture.width * 4;
    bool uploaded = true;
    if (damage && textureHoldsLast_) {
        for (const PixelRect& r : damage->rects) {
            const int x0 = std::max(r.x0, 0), y0 = std::max(r.y0, 0);
            const SDL_Rect rect{x0, y0, std::min(r.x1, picture.width) - x0, std::min(r.y1, picture.height) - y0};
            if (rect.w <= 0 || rect.h <= 0) continue;
            const uint32_t* from = picture.Row(rect.y) + rect.x;
            uploaded = SDL_UpdateTexture(texture_.get(), &rect, from, pitch) == 0 && uploaded;
        }
    } else {
        uploaded = SDL_UpdateTexture(texture_.get(), nullptr, picture.pixels.data(), pitch) == 0;
    }
    textureHoldsLast_ = uploaded;
    return true;
}

bool SdlPresenter::Redraw(int shapeWidth, int shapeHeight) {
    if (OverlayChanged()) TakeOverlay();
    if (path_ == PresentPath::Renderer) {
        DrawRenderer(shapeWidth, shapeHeight);
        return texture_ != nullptr;
    }
    if (auto picture = last_.lock()) {
        DrawSurface(*picture, shapeWidth, shapeHeight, nullptr);
        return true;
    }
    if (SDL_Surface* screen = SDL_GetWindowSurface(window_)) {
        SDL_FillRect(screen, nullptr, 0);
        SDL_UpdateWindowSurface(window_);
    }
    drawn_ = Drawn{};
    return false;
}

void SdlPresenter::DrawRenderer(int shapeWidth, int shapeHeight) {
    SDL_Renderer* renderer = renderer_.get();
    SDL_Texture* texture = texture_.get();
    SDL_Texture* shown = texture;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer, &outW, &outH);
    const PlaceRect place = Place(shapeWidth, shapeHeight, textureWidth_, textureHeight_, outW, outH);
    const SDL_Rect dest{place.x, place.y, place.width, place.height};
    if (texture) {
        const options::Filter filter = options::GetDisplay().filter;
        const int whole = WholeScale(textureWidth_, textureHeight_, place.width, place.height);
        const bool exact = whole * textureWidth_ == place.width && whole * textureHeight_ == place.height;
        const bool nearest = filter == options::Filter::Nearest || (filter == options::Filter::Sharp && exact);
        SDL_SetTextureScaleMode(texture, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (filter == options::Filter::Sharp && !exact && whole > 1 && SDL_RenderTargetSupported(renderer)) {
            if (!sharp_ || sharpWidth_ != whole * textureWidth_ || sharpHeight_ != whole * textureHeight_) {
                sharpWidth_ = whole * textureWidth_;
                sharpHeight_ = whole * textureHeight_;
                sharp_.reset(SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                               sharpWidth_, sharpHeight_));
            }
            if (sharp_ && SDL_SetRenderTarget(renderer, sharp_.get()) == 0) {
                SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
                SDL_RenderCopy(renderer, texture, nullptr, nullptr);
                SDL_SetRenderTarget(renderer, nullptr);
                SDL_SetTextureScaleMode(sharp_.get(), SDL_ScaleModeLinear);
                shown = sharp_.get();
            }
        }
    }
    SDL_RenderClear(renderer);
    if (shown) SDL_RenderCopy(renderer, shown, nullptr, &dest);
    if (overlayTexture_) {
        const SDL_Rect from{0, 0, std::min(overlay_.width, place.width), std::min(overlay_.height, place.height)};
        const SDL_Rect to{place.x, place.y, from.w, from.h};
        SDL_RenderCopy(renderer, overlayTexture_.get(), &from, &to);
    }
    SDL_RenderPresent(renderer);
}

void SdlPresenter::DrawSurface(const Surface& picture, int shapeWidth, int shapeHeight, const Damage* damage) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    PlaceRect place;
    if (OurLayout(screen)) place = Place(shapeWidth, shapeHeight, picture.width, picture.height, screen->w, screen->h);
    if (place.width <= 0 || place.height <= 0) {
        // Nothing drawn: the surface no longer holds the picture before the next one.
        drawn_ = Drawn{};
        return;
    }
    const options::Filter filter = options::GetDisplay().filter;
    const int whole = WholeScale(picture.width, picture.height, place.width, place.height);
    const Way way = WayFor(filter, picture.width, picture.height, place, whole);
    const Drawn now{screen, screen->w, screen->h, place, picture.width, picture.height, filter, !overlay_.Empty()};
    if (damage && now == drawn_ && !now.overlay && way != Way::Nearest) {
        DrawDamage(picture, place, *damage, way == Way::Sharp ? whole : 1);
        return;
    }
    drawn_ = now;
    if (way != Way::Sharp) enlarged_ = Surface{};
    FillBars(screen, place);
    SDL_LockSurface(screen);
    const int pitch = screen->pitch / 4;
    uint32_t* origin = static_cast<uint32_t*>(screen->pixels) + static_cast<ptrdiff_t>(place.y) * pitch + place.x;
    switch (way) {
        case Way::Copy:
            for (int y = 0; y < picture.height; ++y) {
                CopyOut(origin + static_cast<ptrdiff_t>(y) * pitch, picture.Row(y), static_cast<size_t>(picture.width));
            }
            FinishCopyOut();
            break;
        case Way::Nearest: {
            const SurfaceHandle source(SDL_CreateRGBSurfaceWithFormatFrom(
                const_cast<uint32_t*>(picture.pixels.data()), picture.width, picture.height, 32, picture.width * 4,
                screen->format->format));
            SDL_Rect dest{place.x, place.y, place.width, place.height};
            SDL_UnlockSurface(screen);
            if (source) SDL_SoftStretch(source.get(), nullptr, screen, &dest);
            SDL_LockSurface(screen);
            break;
        }
        case Way::Sharp:
            Enlarge(picture, whole);
            StretchLinear(enlarged_, origin, pitch, place.width, place.height);
            break;
        case Way::Linear:
            StretchLinear(picture, origin, pitch, place.width, place.height);
            break;
    }
    if (!overlay_.Empty()) BlendOver(origin, pitch, place.width, place.height, overlay_);
    SDL_UnlockSurface(screen);
    SDL_UpdateWindowSurface(window_);
}

// The picture at a whole scale into the scratch picture, made anew only for a new size.
void SdlPresenter::Enlarge(const Surface& picture, int whole) {
    if (enlarged_.width != picture.width * whole || enlarged_.height != picture.height * whole) {
        enlarged_ = Surface(picture.width * whole, picture.height * whole);
    }
    ScaleNearest(picture, whole, PixelRect{0, 0, picture.width, picture.height}, &enlarged_);
}

// The damaged parts again, over the surface's drawing of the picture before; with the
// sharp filter (whole above 1), the scratch picture, which holds that picture enlarged,
// is brought up to this one in the same parts and they are stretched from it.
void SdlPresenter::DrawDamage(const Surface& picture, const PlaceRect& place, const Damage& damage, int whole) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    SDL_LockSurface(screen);
    const int pitch = screen->pitch / 4;
    uint32_t* origin = static_cast<uint32_t*>(screen->pixels) + static_cast<ptrdiff_t>(place.y) * pitch + place.x;
    std::vector<PixelRect> redone;
    if (whole > 1) {
        Damage enlarged;
        for (const PixelRect& r : damage.rects) {
            ScaleNearest(picture, whole, r, &enlarged_);
            enlarged.rects.push_back(PixelRect{r.x0 * whole, r.y0 * whole, r.x1 * whole, r.y1 * whole});
        }
        redone = RestretchDamage(enlarged_, enlarged, origin, pitch, place.width, place.height);
    } else {
        redone = RestretchDamage(picture, damage, origin, pitch, place.width, place.height);
    }
    SDL_UnlockSurface(screen);
    std::vector<SDL_Rect> changed;
    for (const PixelRect& r : redone) changed.push_back(SDL_Rect{place.x + r.x0, place.y + r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

}  // namespace platform::backend
