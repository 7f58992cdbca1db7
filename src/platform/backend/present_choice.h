// Which way the sdl backend puts pictures on the screen: through SDL's renderer when a
// graphics processor does the scaling, or straight into the window's own surface when
// the only renderer would be OpenGL drawn by the processor itself (Mesa's llvmpipe,
// softpipe, swrast), where a texture upload and a scaled copy per frame cost far more.
#pragma once

#include <string_view>

namespace platform::backend {

enum class PresentPath { Renderer, WindowSurface };

// Whether an OpenGL renderer string names a rasteriser run on the processor.
bool SoftwareGl(std::string_view glRenderer);

// The path for SDL's renderer of that name ("opengl", "software", …; empty when none
// could be made) and, for an OpenGL one, the GL_RENDERER string.
PresentPath ChoosePresentPath(std::string_view rendererName, std::string_view glRenderer);

}  // namespace platform::backend
