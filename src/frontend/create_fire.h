// CCreateFire: the title screen's palette fire. An 8-bit DIB section shown through the
// fire palette, and a pool of 1000 particles that rise from below its bottom edge and
// add a soft brush into it, so that overlaps glow from black through red and yellow to
// white; a fixed part of the surface is then stretched into a device context.
#pragma once

#include <cstdint>

#include "platform/gdi/gdi.h"

struct stRGBTbl {
    int32_t r;
    int32_t g;
    int32_t b;
};

// The fire palette: index 0 black, 255 white.
extern const stRGBTbl FirePal[256];
// The 12 x 12 particle brush, weights 0 to 9, row by row from the top.
extern const int32_t ParticleImg[144];

class CCreateFire {
public:
    struct PARTICLE {
        float vx;
        float vy;
        int32_t life;    // sub-steps left; 0 marks a free slot
        float startX;    // relative to centerX
        float startY;
        float x;
        float y;
        float time;
        float scale;
    };

    HDC dc;
    HBITMAP dib;
    uint8_t* bits;       // height rows of width bytes, bottom row first
    HGDIOBJ oldBitmap;
    int32_t width;
    int32_t height;
    PARTICLE particles[1000];
    int32_t centerX;
    int32_t centerY;
    double gravity;

    CCreateFire();
    ~CCreateFire();
    CCreateFire(const CCreateFire&) = delete;
    CCreateFire& operator=(const CCreateFire&) = delete;

    // Creates the surface, both sizes rounded up to a multiple of 4.
    bool CreateOffScreeen(int32_t width, int32_t height);
    // Creates the surface and puts the emitter at the middle of its bottom edge.
    bool InitScreen(int32_t width, int32_t height);
    void SetCenterPos(int32_t sx, int32_t sy);
    void ClearScreen();
    // Entry num of FirePal through the pointers that are not null; false outside 0..255.
    bool GetFirePal(int32_t num, int32_t* rR, int32_t* rG, int32_t* rB);
    // One frame: clears the surface and runs 41 sub-steps of spawning, moving, drawing.
    void MoveFire(int32_t PtCou, int32_t PtLife, bool sFlag, double wind);
    // Adds one brush of strength col / 2 centred at (x, y); skipped whole at the borders.
    void DrawParticle(int32_t x, int32_t y, int32_t col);
    // Stretches the surface's part from (sx + 20, sy + 60) into hdc at (dx, dy - 80).
    void DrawImage(HDC hdc, int32_t dx, int32_t dy, int32_t width, int32_t height, int32_t sx, int32_t sy);

private:
    void ReleaseScreen();
};
