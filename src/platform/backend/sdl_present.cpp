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

std::optional<PresentPath> g_chosen;  // window thread only

}  // namespace

SdlPresenter::SdlPresenter(SDL_Window* window) : window_(window) {
    if (!g_chosen || *g_chosen == PresentPath::Renderer) {
        renderer_ = SDL_CreateRenderer(window, -1, 0);
        SDL_RendererInfo info{};
        std::string name;
        if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) name = info.name;
        g_chosen = ChoosePresentPath(name, name.rfind("opengl", 0) == 0 ? GlRendererName() : "");
    }
    path_ = *g_chosen;
    if (path_ == PresentPath::WindowSurface) {
        if (renderer_) SDL_DestroyRenderer(renderer_);
        renderer_ = nullptr;
        if (!OurLayout(SDL_GetWindowSurface(window))) {
            path_ = PresentPath::Renderer;
            renderer_ = SDL_CreateRenderer(window, -1, 0);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
        }
    }
    if (renderer_) SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
}

SdlPresenter::~SdlPresenter() {
    for (SDL_Texture* t : {texture_, sharp_, overlayTexture_}) {
        if (t) SDL_DestroyTexture(t);
    }
    if (renderer_) SDL_DestroyRenderer(renderer_);
}

bool SdlPresenter::OverlayChanged() const { return overlay::Current().generation != overlayGeneration_; }

void SdlPresenter::TakeOverlay() {
    overlay::Now now = overlay::Current();
    overlayGeneration_ = now.generation;
    overlay_ = OverlayBox(now.lines);
    if (path_ != PresentPath::Renderer) return;
    if (overlayTexture_) SDL_DestroyTexture(overlayTexture_);
    overlayTexture_ = nullptr;
    if (overlay_.Empty()) return;
    overlayTexture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, overlay_.width,
                                        overlay_.height);
    if (!overlayTexture_) return;
    SDL_UpdateTexture(overlayTexture_, nullptr, overlay_.pixels.data(), overlay_.width * 4);
    SDL_SetTextureBlendMode(overlayTexture_, SDL_BLENDMODE_BLEND);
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
    if (!texture_ || textureWidth_ != picture->width || textureHeight_ != picture->height) {
        if (texture_) SDL_DestroyTexture(texture_);
        texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, picture->width,
                                     picture->height);
        textureWidth_ = picture->width;
        textureHeight_ = picture->height;
        if (!texture_) return;
    }
    // The renderer's upload is the one copy: OpenGL reads our rows directly.
    SDL_UpdateTexture(texture_, nullptr, picture->pixels.data(), picture->width * 4);
    DrawRenderer(shapeWidth, shapeHeight);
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
    SDL_Texture* shown = texture_;
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(renderer_, &outW, &outH);
    const PlaceRect place = Place(shapeWidth, shapeHeight, textureWidth_, textureHeight_, outW, outH);
    const SDL_Rect dest{place.x, place.y, place.width, place.height};
    if (texture_) {
        const options::Filter filter = options::GetDisplay().filter;
        const int whole = WholeScale(textureWidth_, textureHeight_, place.width, place.height);
        const bool exact = whole * textureWidth_ == place.width && whole * textureHeight_ == place.height;
        const bool nearest = filter == options::Filter::Nearest || (filter == options::Filter::Sharp && exact);
        SDL_SetTextureScaleMode(texture_, nearest ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
        if (filter == options::Filter::Sharp && !exact && whole > 1 && SDL_RenderTargetSupported(renderer_)) {
            if (!sharp_ || sharpWidth_ != whole * textureWidth_ || sharpHeight_ != whole * textureHeight_) {
                if (sharp_) SDL_DestroyTexture(sharp_);
                sharpWidth_ = whole * textureWidth_;
                sharpHeight_ = whole * textureHeight_;
                sharp_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, sharpWidth_,
                                           sharpHeight_);
            }
            if (sharp_ && SDL_SetRenderTarget(renderer_, sharp_) == 0) {
                SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
                SDL_RenderCopy(renderer_, texture_, nullptr, nullptr);
                SDL_SetRenderTarget(renderer_, nullptr);
                SDL_SetTextureScaleMode(sharp_, SDL_ScaleModeLinear);
                shown = sharp_;
            }
        }
    }
    SDL_RenderClear(renderer_);
    if (shown) SDL_RenderCopy(renderer_, shown, nullptr, &dest);
    if (overlayTexture_) {
        const SDL_Rect from{0, 0, std::min(overlay_.width, place.width), std::min(overlay_.height, place.height)};
        const SDL_Rect to{place.x, place.y, from.w, from.h};
        SDL_RenderCopy(renderer_, overlayTexture_, &from, &to);
    }
    SDL_RenderPresent(renderer_);
}

void SdlPresenter::DrawSurface(const Surface& picture, int shapeWidth, int shapeHeight, const Damage* damage) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!OurLayout(screen)) return;
    const PlaceRect place = Place(shapeWidth, shapeHeight, picture.width, picture.height, screen->w, screen->h);
    if (place.width <= 0 || place.height <= 0) return;
    const options::Filter filter = options::GetDisplay().filter;
    const bool sameSize = place.width == picture.width && place.height == picture.height;
    const Drawn now{screen, screen->w, screen->h, place, picture.width, picture.height, filter, !overlay_.Empty()};
    if (damage && now == drawn_ && !now.overlay && (sameSize || filter == options::Filter::Linear)) {
        DrawDamage(picture, place, *damage);
        return;
    }
    drawn_ = now;
    FillBars(screen, place);
    SDL_LockSurface(screen);
    const int pitch = screen->pitch / 4;
    uint32_t* origin = static_cast<uint32_t*>(screen->pixels) + static_cast<ptrdiff_t>(place.y) * pitch + place.x;
    if (place.width == picture.width && place.height == picture.height) {
        for (int y = 0; y < picture.height; ++y) {
            CopyOut(origin + static_cast<ptrdiff_t>(y) * pitch, picture.Row(y), static_cast<size_t>(picture.width));
        }
        FinishCopyOut();
    } else {
        const int whole = WholeScale(picture.width, picture.height, place.width, place.height);
        const bool exact = whole * picture.width == place.width && whole * picture.height == place.height;
        if (filter == options::Filter::Nearest || (filter == options::Filter::Sharp && exact)) {
            SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint32_t*>(picture.pixels.data()),
                                                                     picture.width, picture.height, 32,
                                                                     picture.width * 4, screen->format->format);
            SDL_Rect dest{place.x, place.y, place.width, place.height};
            SDL_UnlockSurface(screen);
            if (source) SDL_SoftStretch(source, nullptr, screen, &dest);
            if (source) SDL_FreeSurface(source);
            SDL_LockSurface(screen);
        } else if (filter == options::Filter::Sharp && whole > 1) {
            StretchLinear(ScaleNearest(picture, whole), origin, pitch, place.width, place.height);
        } else {
            StretchLinear(picture, origin, pitch, place.width, place.height);
        }
    }
    if (!overlay_.Empty()) BlendOver(origin, pitch, place.width, place.height, overlay_);
    SDL_UnlockSurface(screen);
    SDL_UpdateWindowSurface(window_);
}

void SdlPresenter::DrawDamage(const Surface& picture, const PlaceRect& place, const Damage& damage) {
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    SDL_LockSurface(screen);
    const int pitch = screen->pitch / 4;
    uint32_t* origin = static_cast<uint32_t*>(screen->pixels) + static_cast<ptrdiff_t>(place.y) * pitch + place.x;
    const std::vector<PixelRect> redone = RestretchDamage(picture, damage, origin, pitch, place.width, place.height);
    SDL_UnlockSurface(screen);
    std::vector<SDL_Rect> changed;
    for (const PixelRect& r : redone) changed.push_back(SDL_Rect{place.x + r.x0, place.y + r.y0, r.x1 - r.x0, r.y1 - r.y0});
    if (!changed.empty()) SDL_UpdateWindowSurfaceRects(window_, changed.data(), static_cast<int>(changed.size()));
}

}  // namespace platform::backend
