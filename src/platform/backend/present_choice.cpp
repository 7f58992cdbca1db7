// The choice between SDL's renderer and the window surface, from names alone.
#include "platform/backend/present_choice.h"

#include <algorithm>
#include <cctype>
#include <string>

namespace platform::backend {
namespace {

// The characters are cast to unsigned char because std::tolower is undefined for negative values
// other than EOF.
std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

}  // namespace

bool SoftwareGl(std::string_view glRenderer) {
    const std::string name = Lower(glRenderer);
    // A substring match on the lowercased name, so "LLVMpipe" anywhere in the string counts.
    for (const char* word : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (name.find(word) != std::string::npos) return true;
    }
    return false;
}

PresentPath ChoosePresentPath(std::string_view rendererName, std::string_view glRenderer) {
    const std::string name = Lower(rendererName);
    // An empty name means no renderer could be made.
    if (name.empty() || name == "software") return PresentPath::WindowSurface;
    // rfind at position 0 is a prefix test, so "opengles2" also counts as OpenGL here.
    if (name.rfind("opengl", 0) == 0 && SoftwareGl(glRenderer)) return PresentPath::WindowSurface;
    return PresentPath::Renderer;
}

}  // namespace platform::backend
