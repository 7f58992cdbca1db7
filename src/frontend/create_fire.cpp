// The palette fire: its 8-bit surface, the particle simulation and the drawing of the
// particles and of the surface.
#include "frontend/create_fire.h"

#include <array>
#include <cstring>

#include "platform/core/crt.h"

namespace {

// A DIB description with the whole 256-entry colour table.
struct FireBitmapInfo {
    // The header is followed by the whole 256-entry colour table, so the cast at CreateDIBSection
    // passes a complete 8-bit palette.
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];
};

// The brush of one strength: level[weight] for each of the 144 weights, where
// level[i] = strength * i / 10, capped at 255 (a sum past 255 saturates anyway).
using Brush = std::array<uint8_t, 144>;

// Worked example: strength 100 gives levels 0, 10, ..., 90, so a weight of 7 adds 70. Strength 300
// gives level[9] = 270, which is capped to 255 so the byte does not wrap.
Brush MakeBrush(int32_t strength) {
    int32_t level[10];
    for (int i = 0; i < 10; ++i) level[i] = strength * i / 10;
    Brush brush;
    for (int i = 0; i < 144; ++i) brush[i] = static_cast<uint8_t>(level[ParticleImg[i]] > 255 ? 255 : level[ParticleImg[i]]);
    return brush;
}

// Brushes are made once for the strengths particles have (col up to 511).
const Brush& BrushOf(int32_t strength) {
    // The static local is built on first use, and C++ makes that first build happen once even
    // across threads. The table holds 256 brushes of 144 bytes each.
    static const std::array<Brush, 256> brushes = [] {
        std::array<Brush, 256> all;
        for (int32_t s = 0; s < 256; ++s) all[s] = MakeBrush(s);
        return all;
    }();
    // strength must lie in 0..255. DrawParticle builds stronger brushes itself instead of calling
    // here.
    return brushes[strength];
}

// Adds 12 levels to 12 surface bytes, each sum saturating at 255.
void AddRow(uint8_t* __restrict pixel, const uint8_t* __restrict add) {
    // An 8-bit sum past 255 wraps, and the wrapped result is then smaller than the old byte. For
    // example, 200 + 100 wraps to 44, which is below 200, so the byte becomes 255.
    for (int column = 0; column < 12; ++column) {
        const uint8_t sum = static_cast<uint8_t>(pixel[column] + add[column]);
        pixel[column] = sum < pixel[column] ? 255 : sum;
    }
}

}  // namespace

// No surface exists until CreateOffScreeen or InitScreen succeeds. Every drawing method checks dc
// or bits for null first.
CCreateFire::CCreateFire() {
    dc = nullptr;
    dib = nullptr;
    bits = nullptr;
    oldBitmap = nullptr;
    width = 0;
    height = 0;
    for (PARTICLE& p : particles) p = PARTICLE{};
    centerX = 0;
    centerY = 0;
    gravity = static_cast<double>(9.8f);
}

CCreateFire::~CCreateFire() { ReleaseScreen(); }

// The DIB is selected out before it is deleted, because GDI does not delete a bitmap that is still
// selected into a DC. bits points into the DIB, so it is cleared with it.
void CCreateFire::ReleaseScreen() {
    if (dc == nullptr) return;
    if (dib != nullptr) {
        SelectObject(dc, oldBitmap);
        DeleteObject(dib);
        dib = nullptr;
    }
    DeleteDC(dc);
    dc = nullptr;
    bits = nullptr;
}

// Releasing first lets a second call replace the surface. The rounding turns 645 into 648. An
// 8-bit row of a multiple of 4 bytes needs no DWORD padding, so byte (x, row) is at row * width +
// x.
bool CCreateFire::CreateOffScreeen(int32_t width, int32_t height) {
    ReleaseScreen();
    width = (width + 3) & 0xFFFC;
    height = (height + 3) & 0xFFFC;

    FireBitmapInfo info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    // A positive biHeight makes the DIB bottom-up, which is why DrawParticle counts rows from
    // height - 1.
    info.bmiHeader.biHeight = height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 8;
    for (int i = 0; i < 256; ++i) {
        info.bmiColors[i].rgbBlue = static_cast<BYTE>(FirePal[i].b);
        info.bmiColors[i].rgbGreen = static_cast<BYTE>(FirePal[i].g);
        info.bmiColors[i].rgbRed = static_cast<BYTE>(FirePal[i].r);
        info.bmiColors[i].rgbReserved = 0;
    }

    // The screen DC is only a model for the memory DC and is released on every path.
    HDC screen = GetDC(nullptr);
    dc = CreateCompatibleDC(screen);
    if (dc == nullptr) {
        ReleaseDC(nullptr, screen);
        return false;
    }
    void* pixels = nullptr;
    dib = CreateDIBSection(dc, reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS, &pixels, nullptr, 0);
    if (dib == nullptr) {
        ReleaseDC(nullptr, screen);
        DeleteDC(dc);
        dc = nullptr;
        return false;
    }
    bits = static_cast<uint8_t*>(pixels);
    ReleaseDC(nullptr, screen);
    oldBitmap = SelectObject(dc, dib);
    SetDIBColorTable(dc, 0, 256, info.bmiColors);

    // The members take the rounded sizes only on success.
    this->width = width;
    this->height = height;
    return true;
}

bool CCreateFire::InitScreen(int32_t width, int32_t height) {
    if (!CreateOffScreeen(width, height)) return false;
    SetCenterPos(this->width / 2, this->height);
    return true;
}

void CCreateFire::SetCenterPos(int32_t sx, int32_t sy) {
    centerX = sx;
    centerY = sy;
}

void CCreateFire::ClearScreen() {
    if (bits == nullptr) return;
    // width * height bytes is the whole surface, because the rows have no padding.
    std::memset(bits, 0, static_cast<size_t>(width) * height);
}

bool CCreateFire::GetFirePal(int32_t num, int32_t* rR, int32_t* rG, int32_t* rB) {
    if (num < 0 || num > 255) return false;
    if (rR != nullptr) *rR = FirePal[num].r;
    if (rG != nullptr) *rG = FirePal[num].g;
    if (rB != nullptr) *rB = FirePal[num].b;
    return true;
}

// The offsets run from -300 to 300 in steps of 15, which gives 41 sub-steps. Each sub-step fills
// up to PtCou free slots around centerX + offset (±8), moves every live particle and draws them
// all. Because the surface is cleared only once per frame, the 41 positions leave trails. The
// particle pool carries over between calls.
void CCreateFire::MoveFire(int32_t PtCou, int32_t PtLife, bool sFlag, double wind) {
    if (bits == nullptr) return;
    ClearScreen();
    for (int offset = -300; offset <= 300; offset += 15) {
        int32_t remaining = PtCou;
        for (PARTICLE& p : particles) {
            if (p.life != 0) continue;
            p.life = PtLife + (crt::rand() & 31);
            p.vx = static_cast<float>(32 - (crt::rand() & 63));
            p.vy = static_cast<float>((crt::rand() & 31) + 32);
            p.startX = static_cast<float>((8 - (crt::rand() & 15)) + offset);
            p.x = p.startX + static_cast<float>(centerX);
            p.startY = 520.0f;
            p.y = 520.0f;
            p.time = 0.0f;
            p.scale = 1.0f;
            // If PtCou is 0 or negative, remaining never reaches 0, so every free slot is filled.
            remaining -= 1;
            if (remaining == 0) break;
        }

        // With gravity 9.8 this gives g of about 3.92. Time grows by 0.04 per sub-step, so t = 1
        // after 25 sub-steps. A particle with vy 32 is then near y = 520 - (32 - 3.92) ≈ 492,
        // about 28 pixels up.
        const double g = gravity * static_cast<double>(0.8f) / 2;
        for (PARTICLE& p : particles) {
            if (p.life > 0) {
                const double t = p.time;
                const double newX = centerX + (p.startX + t * p.vx) * p.scale;
                // The wind moves startX after x has been computed, so it takes effect from the
                // next sub-step and is multiplied by scale.
                p.startX += static_cast<float>(wind);
                const double newY = p.startY - (p.vy * t - g * t * t);
                p.x = static_cast<float>(newX);
                p.y = static_cast<float>(newY);
                p.life -= 1;
                p.time += 0.04f;
                if (sFlag && p.scale > 0) p.scale -= 0.015f;
            }
            // A life that went negative, for example from a negative PtLife, is reset to 0 and so
            // frees the slot.
            if (p.life <= 0) p.life = 0;
        }

        for (const PARTICLE& p : particles) {
            if (p.life != 0) DrawParticle(static_cast<int32_t>(p.x), static_cast<int32_t>(p.y), p.life);
        }
    }
}

void CCreateFire::DrawParticle(int32_t x, int32_t y, int32_t col) {
    if (bits == nullptr) return;
    if (x - 6 < 0 || x + 6 >= width || y - 6 < 0 || y + 6 >= height) return;
    // The remaining life sets the brightness. Life 300 gives strength 150 from the cached brushes;
    // life 512 or more needs a brush built here.
    const int32_t strength = col >> 1;
    if (strength <= 0) return;
    Brush strong;
    const Brush& brush = strength < 256 ? BrushOf(strength) : (strong = MakeBrush(strength));
    // Surface bytes may alias anything, so the loop works on copies of the members.
    const size_t stride = static_cast<size_t>(width);
    // Because the rows are bottom-up, the brush's top screen row y - 6 is memory row height - 1 -
    // (y - 6), and each lower screen row is one stride earlier. Worked example: height 480 and y =
    // 100 start at memory row 385.
    uint8_t* pixel = bits + static_cast<size_t>(height - 1 - (y - 6)) * stride + (x - 6);
    const uint8_t* add = brush.data();
    for (int row = 0; row < 12; ++row) {
        AddRow(pixel, add);
        pixel -= stride;
        add += 12;
    }
}

// The clipping keeps width and height inside the surface. The source rectangle is then shrunk by
// 40 and 42 and stretched back to full size. For example, a width of 640 takes 600 source columns
// starting at column 20.
void CCreateFire::DrawImage(HDC hdc, int32_t dx, int32_t dy, int32_t width, int32_t height, int32_t sx, int32_t sy) {
    if (dc == nullptr || sx >= this->width || sy >= this->height) return;
    if (sx + width >= this->width) width = this->width - sx;
    if (sy + height >= this->height) height = this->height - sy;
    StretchBlt(hdc, dx, dy - 80, width, height, dc, sx + 20, sy + 60, width - 40, height - 42, SRCCOPY);
}
