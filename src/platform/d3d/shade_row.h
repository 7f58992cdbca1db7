// One row of a sprite drawn with a vertex colour and the usual blend: each texel's
// colour channels are modulated by the vertex colour's, (t * c + 127) / 255 (its alpha
// is kept); texels whose alpha fails the alpha test leave their pixel alone; the rest
// are blended by their own alpha, (s * a + d * (255 - a) + 127) / 255 per channel, or
// written as they are when blending is off. Written pixels are opaque.
#pragma once

#include <cstdint>

#include "platform/d3d/d3d.h"

namespace platform {

class RowShading {
public:
    // The alpha test as the render states give it: off, or a comparison of the texel's
    // alpha with the reference value (0..255).
    RowShading(D3DCOLOR colour, bool blend, bool alphaTest, DWORD alphaFunc, uint32_t alphaRef);

    bool Passes(uint32_t alpha) const {
        const auto a = static_cast<int>(alpha);
        return (a >= alphaMin_ && a <= alphaMax_) != outside_;
    }
    D3DCOLOR Colour() const { return colour_; }
    bool Tinted() const { return colour_ != 0xFFFFFFFFu; }
    bool Blend() const { return blend_; }
    // The alpha test passes for alpha in [AlphaMin(), AlphaMax()], or for the alphas
    // outside it when Outside().
    int AlphaMin() const { return alphaMin_; }
    int AlphaMax() const { return alphaMax_; }
    bool Outside() const { return outside_; }

private:
    D3DCOLOR colour_;
    bool blend_;
    int alphaMin_ = 0, alphaMax_ = 255;
    bool outside_ = false;
};

// A texel's colour channels modulated by the colour's; its alpha is kept.
uint32_t Modulate(uint32_t texel, D3DCOLOR colour);

// True when every one of count texels is opaque.
bool OpaqueRow(const uint32_t* texels, int count);

// Shades count texels into dst. Returns true when every texel passed the alpha test.
bool ShadeRow(const RowShading& shading, const uint32_t* texels, uint32_t* dst, int count);

// ShadeRow for texels that are all opaque and pass the alpha test: the pixels below are
// not read.
void ShadeOpaqueRow(const RowShading& shading, const uint32_t* texels, uint32_t* dst, int count);

}  // namespace platform
