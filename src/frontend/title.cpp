// TITLE: the title screen, paced at the record's frame rate: the fire stretched over the
// upper part, a white band at the bottom, the title pictures and the menu items.
#include "frontend/title.h"

#include "content/asset_files.h"
#include "frontend/bitmap_drawing.h"
#include "frontend/create_fire.h"
#include "platform/core/clock.h"
#include "platform/core/window.h"

namespace {

// Positions of the title's pictures in the asset list.
enum TitlePicture { kTaitl, kKeri1, kKeri2, kMoji1, kMoji2 };

// Points the bitmap at the asset list's entry for picture, loads it, then reads its size into info
// so the caller can position it by bmWidth or cut bmHeight.
void Load(_BITMAP* bitmap, TitlePicture picture) {
    bitmap->fileName = assets::kTitlePictures[picture].path;
    LoadBMP(bitmap);
    GetObjectA(bitmap->handle, sizeof(BITMAP), &bitmap->info);
}

}  // namespace

DWORD TITLE(void* vdParam) {
    _GameWindow* gameWnd = static_cast<_GameWindow*>(vdParam);
    uint32_t frames = 0;

    // The fire, its settings and the timing values are function statics, so they keep their values
    // from one call of TITLE to the next; InitScreen and ClearScreen still run on each entry.
    static CCreateFire Fire;
    static int32_t FireForce = 0;
    static int32_t FireLife = 40;
    static bool sFlag = false;
    static double WindForce = 0.0;
    static uint32_t nowTime;
    static uint32_t progress;
    static uint32_t idealTime;

    // A failed 640x480 fire surface returns before any picture is loaded, so there is nothing to
    // delete on that path.
    if (!Fire.InitScreen(640, 480)) return 0xFFFFFFFF;
    Fire.ClearScreen();

    _BITMAP taitl, keri1, keri2, moji1, moji2;
    Load(&taitl, kTaitl);
    // Centred across the 640-pixel width: a 400-pixel-wide picture gets x = (640 - 400) / 2 = 120.
    taitl.x = (640 - taitl.info.bmWidth) / 2;
    taitl.y = 0;
    Load(&keri1, kKeri1);
    keri1.x = 270;
    keri1.y = 200;
    Load(&keri2, kKeri2);
    keri2.x = 100;
    keri2.y = 200;
    Load(&moji1, kMoji1);
    moji1.x = 120;
    moji1.y = 390;
    // Only a 50-pixel-high band of each menu picture is drawn; srcY below picks band 0 or band 50,
    // so the two items swap bands when the choice changes.
    moji1.info.bmHeight = 50;
    Load(&moji2, kMoji2);
    moji2.x = 370;
    moji2.y = 390;
    moji2.info.bmHeight = 50;

    DWORD baseTime = timeGetTime();

    while (IsWindow(gameWnd->wnd)) {
        nowTime = timeGetTime();
        progress = nowTime - baseTime;
        // The time since baseTime at which this frame is due: at fps 30, frame 15 is due at 15 *
        // 33.33 = 500 ms.
        idealTime = static_cast<uint32_t>(static_cast<float>(frames) * (1000.0f / static_cast<float>(gameWnd->fps)));

        gameWnd->phase = 2;
        Fire.MoveFire(FireForce, FireLife, sFlag, WindForce);
        // The fire fills the top 450 rows; the white band from row 370 down is drawn over its
        // lower part.
        Fire.DrawImage(gameWnd->memDC, 0, 0, 640, 450, 0, 0);

        SelectObject(gameWnd->memDC, GetStockObject(WHITE_BRUSH));
        Rectangle(gameWnd->memDC, 0, 480, 640, 370);

        Touka1(gameWnd, taitl);
        Touka1(gameWnd, keri1);
        Touka1(gameWnd, keri2);

        // Choice 0 gives moji1 band 0 and moji2 band 50, choice 1 swaps them, and any other value
        // keeps the bands of the last frame.
        if (gameWnd->choice == 0) {
            moji1.srcY = 0;
            moji2.srcY = 50;
        } else if (gameWnd->choice == 1) {
            moji1.srcY = 50;
            moji2.srcY = 0;
        }
        Touka1(gameWnd, moji1);
        Touka1(gameWnd, moji2);

        // Sleeps only when ahead of schedule: progress 480 with idealTime 500 sleeps 20 ms, while
        // a late frame runs again at once.
        if (idealTime > progress) Sleep(idealTime - progress);
        InvalidateRect(gameWnd->wnd, nullptr, FALSE);

        // Once a second the count starts again from this frame, so the rounding in idealTime does
        // not pile up; frames then becomes 1 for the next pass.
        if (progress >= 1000) {
            baseTime = nowTime;
            frames = 0;
        }
        frames += 1;
    }

    // Only the five pictures are freed here; the static fire stays for the next call.
    DeleteObject(taitl.handle);
    DeleteObject(keri1.handle);
    DeleteObject(keri2.handle);
    DeleteObject(moji1.handle);
    DeleteObject(moji2.handle);
    return 1;
}
