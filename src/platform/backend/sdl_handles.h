// Owning handles for the SDL objects the presenter makes: each is freed once, by the
// call its kind needs, when its handle goes. A null handle frees nothing.
#pragma once

#include <SDL2/SDL.h>

#include <memory>

namespace platform::backend {

struct RendererDeleter {
    void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
};
struct TextureDeleter {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
struct SurfaceDeleter {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};

using RendererHandle = std::unique_ptr<SDL_Renderer, RendererDeleter>;
// A renderer's texture: let it go before its renderer, which frees what it still has.
using TextureHandle = std::unique_ptr<SDL_Texture, TextureDeleter>;
// A surface of SDL_CreateRGBSurface*; never the window's own surface, which SDL keeps.
using SurfaceHandle = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

}  // namespace platform::backend
