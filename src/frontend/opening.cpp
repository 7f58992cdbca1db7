// Op: the opening's thread. A voiced picture story of 2270 frames at the record's frame
// rate, drawn into the off-screen picture scene by scene from a table of frame numbers;
// the last picture holds until frame 2940 and the story starts over, until the
// controller moves the record's phase on or the window goes away.
#include "frontend/opening.h"

#include <cstdio>

#include "audio/music.h"
#include "content/asset_files.h"
#include "content/texts.h"
#include "frontend/bitmap_drawing.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/window.h"

namespace {

// Positions of the opening's pictures and sounds in the asset lists.
enum OpeningPicture {
    // Each enumerator is an index into assets::kOpeningPictures, so this order must match that
    // list.
    kHaikei, kMattari, kHime, kTeki, kBiribiri, kSurado, kMup1, kMup2, kMup3, kTup1, kTup2, kTup3,
    kMrun, kTrun, kMoji, kKime1, kKime2, kKeri1, kKeri2, kKeikoku,
};
// The sounds start at index 6 of assets::kSounds and follow in order, so kWa is 17.
enum OpeningSound { kOpTune = 6, kKyou, kSakebi, kPinpon, kN, kOu, kHelp, kKora, kWakai, kKikenn, kKuruudosi, kWa };

const char* PictureFile(OpeningPicture picture) { return assets::kOpeningPictures[picture].path; }
const char* SoundFile(OpeningSound sound) { return assets::kSounds[sound].path; }

// Load overwrites info, so any bmWidth or bmHeight narrowing must come after it, as the set-up
// below does.
void Load(_BITMAP* bitmap, OpeningPicture picture) {
    bitmap->fileName = PictureFile(picture);
    LoadBMP(bitmap);
    GetObjectA(bitmap->handle, sizeof(BITMAP), &bitmap->info);
}

// Paints the whole off-screen picture black; the selected white pen outlines it.
void BlackFill(_GameWindow* gameWnd) {
    SelectObject(gameWnd->memDC, GetStockObject(BLACK_BRUSH));
    // The rectangle is larger than the 645 x 480 picture, so its right and bottom edges lie
    // outside it.
    Rectangle(gameWnd->memDC, 0, 0, 700, 525);
}

}  // namespace

DWORD Op(void* vdParam) {
    _GameWindow* gameWnd = static_cast<_GameWindow*>(vdParam);
    Music music;

    // The seed only matters for the runner's random vertical bob.
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));

    char line1[255] = "";
    char line2[255] = "";
    std::snprintf(line1, sizeof(line1), "%s", Say(Text::Measuring));
    int32_t frame = 0;
    const int32_t scene[21] = {50,   80,   200,  250,  380,  420,  1230, 1250, 1270, 1310, 1380,
                               1400, 1420, 1450, 1535, 1685, 1845, 2015, 2175, 2210, 2240};
    // From the table: fadeStart is 165, secondSakebi 520, finalPicture 2270 and restart 2940.
    const int32_t fadeStart = scene[3] - 85;
    const int32_t secondSakebi = scene[5] + 100;
    const int32_t finalPicture = scene[20] + 30;
    const int32_t restart = scene[20] + 700;
    // fade and pulse are passed to Touka2 as imgAlpha, which becomes alpha (255 + value) modulo
    // 256. So 0 is opaque, and -240 gives alpha 15.
    int32_t fade = 255;
    int32_t pulse = 255;
    bool pulseDown = true;
    int32_t mrunPart = 0;
    int32_t trunPart = 0;

    _BITMAP haikei1, haikei2, mattari, hime, teki, biribiri, logo, mup1, mup2, mup3, tup1, tup2, tup3, mrun, trun,
        moji, kime1, kime2, keri1, keri2, keikoku;
    Load(&haikei1, kHaikei);
    // The background is loaded twice and the copies are placed side by side, so two copies always
    // tile the width while scrolling. Each copy has its own handle, and each is deleted at the
    // end.
    Load(&haikei2, kHaikei);
    haikei1.x = 0;
    haikei2.x = haikei2.info.bmWidth;
    haikei1.step = -100;
    haikei2.step = -100;
    Load(&mattari, kMattari);
    mattari.srcX = 0;
    // The picture holds two poses side by side. Halving the width and setting srcX to 0 or bmWidth
    // picks one pose; scene 1 switches to the second.
    mattari.info.bmWidth /= 2;
    mattari.y = 100;
    Load(&hime, kHime);
    Load(&teki, kTeki);
    Load(&biribiri, kBiribiri);
    Load(&logo, kSurado);
    Load(&mup1, kMup1);
    Load(&mup2, kMup2);
    Load(&mup3, kMup3);
    Load(&tup1, kTup1);
    Load(&tup2, kTup2);
    Load(&tup3, kTup3);
    Load(&mrun, kMrun);
    // Both runners are sheets of 300-wide cells. srcX = part * 300 cycles through six cells,
    // changing every 6 frames.
    mrun.info.bmWidth = 300;
    mrun.srcX = 0;
    mrun.srcY = 0;
    mrun.x = -300;
    mrun.y = 200;
    Load(&trun, kTrun);
    trun.info.bmWidth = 300;
    trun.srcX = 0;
    trun.srcY = 0;
    trun.x = -300;
    Load(&moji, kMoji);
    Load(&kime1, kKime1);
    Load(&kime2, kKime2);
    Load(&keri1, kKeri1);
    Load(&keri2, kKeri2);
    keri2.info.bmWidth = 300;
    Load(&keikoku, kKeikoku);
    keikoku.x = 0;
    keikoku.y = 420;
    keikoku.srcX = 0;
    keikoku.srcY = 0;

    music.Music_Open(SoundFile(kOpTune), "OP");
    music.Music_Open(SoundFile(kKyou), "fire");
    music.Music_Open(SoundFile(kSakebi), "sakebi");
    music.Music_Open(SoundFile(kPinpon), "pinpon");
    music.Music_Open(SoundFile(kN), "n");
    music.Music_Open(SoundFile(kOu), "ou");
    music.Music_Open(SoundFile(kHelp), "help");
    music.Music_Open(SoundFile(kKora), "kora");
    music.Music_Open(SoundFile(kWakai), "wakai");
    music.Music_Open(SoundFile(kKikenn), "kikenn");
    music.Music_Open(SoundFile(kKuruudosi), "kuruu");
    music.Music_Open(SoundFile(kWa), "wa");

    // Pacing: frame n of the current second is due at n * 1000 / fps milliseconds after baseTime.
    // At 59 fps, frame 30 is due at 508 ms. The loop sleeps only when it is ahead of schedule.
    DWORD baseTime = timeGetTime();
    uint32_t frames = 0;
    SelectObject(gameWnd->memDC, GetStockObject(WHITE_PEN));

    // Both copies come from one picture, so W is the width of either.
    const int32_t W = haikei1.info.bmWidth;
    auto moveBackgrounds = [&] {
        haikei1.x += haikei1.step;
        haikei2.x += haikei2.step;
    };
    auto wrapLeftwards = [&] {
        // When a copy has moved wholly past the left edge, it is placed right after the other.
        // With W = 640 and step -100, a copy at -700 jumps to the other's x + 640.
        if (haikei1.x < -W) haikei1.x = haikei2.x + W;
        if (haikei2.x < -W) haikei2.x = haikei1.x + W;
    };
    auto bobMrun = [&] {
        if (frame % 10 == 0) mrun.y = 200 + (crt::rand() % 7) - 3;
    };
    auto play = [&](const char* alias) { music.Music_Play(alias, gameWnd->wnd); };
    // A close-up: the picture at the top left fades towards black by `step` a frame.
    auto closeUp = [&](_BITMAP& picture, int32_t step) {
        fade -= step;
        picture.x = 0;
        picture.y = 0;
        BlackFill(gameWnd);
        Touka2(gameWnd, picture, fade);
    };
    // A running scene: both backgrounds, the runner and the caption.
    auto drawRun = [&](const _BITMAP& runner) {
        Bitmap(gameWnd, haikei1);
        Bitmap(gameWnd, haikei2);
        Touka1(gameWnd, runner);
        Touka1(gameWnd, moji);
    };

    // The loop ends when the controller moves phase on (Enter after frame 30) or when the window
    // is nulled or destroyed. IsWindow is false for a null handle.
    while (IsWindow(gameWnd->wnd) && gameWnd->phase == 0) {
        const DWORD now = timeGetTime();
        const DWORD progress = now - baseTime;
        const DWORD due = static_cast<DWORD>(static_cast<float>(frames) * (1000.0f / static_cast<float>(gameWnd->fps)));

        // Each scene covers the half-open range [scene[i], scene[i+1]). Its first frame does the
        // set-up, and the other frames only move and draw.
        if (frame < scene[0]) {
            if (frame == 0) {
                mattari.srcX = 0;
                mattari.x = 100;
                mattari.y = 100;
                haikei1.x = 0;
                play("fire");
            }
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, mattari);
        }
        if (frame >= scene[0] && frame < scene[1]) {
            if (frame == scene[0]) {
                play("n");
                mattari.srcX = mattari.info.bmWidth;
                moji.srcY = 0;
                moji.x = 300;
                moji.y = 50;
                moji.info.bmHeight = 60;
            }
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, mattari);
            Touka1(gameWnd, moji);
        }
        if (frame >= scene[1] && frame < scene[2]) {
            if (frame == scene[1]) {
                haikei1.x = 0;
                haikei2.x = W;
                haikei1.step = -100;
                haikei2.step = -100;
            }
            moveBackgrounds();
            Bitmap(gameWnd, haikei1);
            Bitmap(gameWnd, haikei2);
            Touka1(gameWnd, moji);
        }
        // fade starts falling at frame 165, while scene 1's scroll is still running. At frame 200
        // it is 147, which is alpha 146. It reaches 0 at frame 249.
        if (frame >= fadeStart && frame < scene[3]) fade -= 3;
        if (frame >= scene[2] && frame < scene[3]) {
            // The step rises from -100 by 2 per frame over these 50 frames, so the scroll slows to
            // a stop at frame 249.
            haikei1.step += 2;
            haikei2.step = haikei1.step;
            moveBackgrounds();
            BlackFill(gameWnd);
            wrapLeftwards();
            Touka2(gameWnd, haikei2, fade);
            Touka2(gameWnd, haikei1, fade);
        }
        if (frame >= scene[3] && frame < scene[4]) {
            if (frame == scene[3]) {
                play("pinpon");
                haikei1.x = 0;
                haikei2.x = W;
                hime.x = 0;
                hime.y = 80;
                fade = 0;
            }
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, hime);
        }
        if (frame >= scene[4] && frame < scene[5]) {
            if (frame == scene[4]) {
                play("wakai");
                play("OP");
                moji.srcY = 60;
                mattari.x = 50;
                mattari.srcX = 0;
            }
            // Over the 40 frames of this scene the figure rises 400 pixels.
            mattari.y -= 10;
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, mattari);
            Touka1(gameWnd, moji);
        }
        if (frame >= scene[5] && frame < scene[6]) {
            if (frame == scene[5]) {
                haikei1.step = -50;
                haikei2.step = -50;
                mrun.x = -300;
            }
            moveBackgrounds();
            mrun.x += 1;
            bobMrun();
            // secondSakebi falls 100 frames into the run, so the cry and its caption come after
            // the runner has started.
            if (frame == secondSakebi) {
                play("sakebi");
                moji.srcY = 120;
            }
            drawRun(mrun);
        }
        if (frame >= scene[6] && frame < scene[7]) {
            if (frame == scene[6]) {
                fade = 0;
                music.Music_Stop("sakebi");
            }
            mrun.x = -300;
            // Each close-up resets fade to 0 and then lowers it by a step per frame. 20 frames ×
            // 12, 40 × 6 and 30 × 8 all reach -240, so every close-up ends at alpha 15.
            closeUp(mup1, 12);
        }
        if (frame >= scene[7] && frame < scene[8]) {
            if (frame == scene[7]) fade = 0;
            closeUp(mup2, 12);
        }
        if (frame >= scene[8] && frame < scene[9]) {
            if (frame == scene[8]) fade = 0;
            closeUp(mup3, 6);
        }
        if (frame >= scene[9] && frame < scene[10]) {
            if (frame == scene[9]) {
                play("help");
                haikei1.x = 0;
                haikei2.x = W;
                moji.srcY = 180;
            }
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, hime);
            Touka1(gameWnd, moji);
        }
        if (frame >= scene[10] && frame < scene[11]) {
            if (frame == scene[10]) {
                fade = 0;
                music.Music_Stop("sakebi");
            }
            mrun.x = -300;
            closeUp(tup1, 12);
        }
        if (frame >= scene[11] && frame < scene[12]) {
            if (frame == scene[11]) fade = 0;
            closeUp(tup2, 12);
        }
        if (frame >= scene[12] && frame < scene[13]) {
            if (frame == scene[12]) fade = 0;
            closeUp(tup3, 8);
        }
        if (frame >= scene[13] && frame < scene[14]) {
            if (frame == scene[13]) {
                play("kikenn");
                teki.x = 350;
                teki.y = 200;
                moji.srcY = 240;
            }
            Bitmap(gameWnd, haikei1);
            Touka1(gameWnd, teki);
            Touka1(gameWnd, moji);
        }
        if (frame >= scene[14] && frame < scene[15]) {
            if (frame == scene[14]) {
                play("kora");
                haikei1.step = 50;
                haikei2.step = 50;
                trun.x = 350;
                trun.y = 200;
                moji.srcY = 300;
            }
            moveBackgrounds();
            trun.x -= 1;
            drawRun(trun);
        }
        if (frame >= scene[15] && frame < scene[16]) {
            if (frame == scene[15]) {
                haikei1.step = -50;
                haikei2.step = -50;
                mrun.x = 30;
                moji.srcY = 120;
                play("sakebi");
            }
            moveBackgrounds();
            mrun.x += 1;
            bobMrun();
            drawRun(mrun);
        }
        if (frame >= scene[16] && frame < scene[17]) {
            if (frame == scene[16]) {
                play("kuruu");
                haikei1.step = 50;
                haikei2.step = 50;
                moji.srcY = 360;
            }
            moveBackgrounds();
            trun.x -= 1;
            drawRun(trun);
        }
        if (frame >= scene[17] && frame < scene[18]) {
            if (frame == scene[17]) {
                play("ou");
                haikei1.step = -50;
                haikei2.step = -50;
                moji.srcY = 420;
            }
            moveBackgrounds();
            mrun.x += 1;
            bobMrun();
            drawRun(mrun);
        }
        if (frame >= scene[18] && frame < scene[19]) {
            if (frame == scene[18]) {
                biribiri.x = 0;
                biribiri.y = 50;
                biribiri.srcX = 0;
                biribiri.srcY = 0;
                biribiri.info.bmWidth = 640;
                kime1.x = -640;
                kime1.y = 0;
                kime2.x = 640;
                kime2.y = 240;
            }
            kime1.x += 30;
            kime2.x -= 30;
            // The sparks alternate between the two 640-wide halves of their picture every second
            // frame.
            if (frame % 2 == 0) biribiri.srcX = biribiri.srcX == 0 ? 640 : 0;
            BlackFill(gameWnd);
            Touka1(gameWnd, kime1);
            Touka1(gameWnd, kime2);
            Touka1(gameWnd, biribiri);
        }
        if (frame >= scene[19] && frame < scene[20]) {
            if (frame == scene[19]) {
                play("wa");
                haikei2.x = 0;
                keri1.x = -275;
                keri1.y = 200;
                keri2.x = 665;
                keri2.y = 200;
            }
            // Over the 30 frames of this scene, keri1 moves from -275 to 265 and keri2 from 665 to
            // 125.
            keri1.x += 18;
            keri2.x -= 18;
            Bitmap(gameWnd, haikei2);
            Touka1(gameWnd, keri1);
            Touka1(gameWnd, keri2);
        }
        // This final picture is drawn on one frame only. Up to frame 2940 the off-screen picture
        // keeps it, and only the warning and the two text lines are drawn over it.
        if (frame == finalPicture) {
            haikei2.x = 0;
            keri1.y = 200;
            keri2.y = 200;
            Bitmap(gameWnd, haikei2);
            Touka1(gameWnd, keri1);
            Touka1(gameWnd, keri2);
            // The logo is centred in a 640-pixel width.
            logo.x = (640 - logo.info.bmWidth) / 2;
            logo.y = 50;
            Touka1(gameWnd, logo);
        }
        // Setting frame to -1 makes the increment below return it to 0, so the frame-0 set-up runs
        // again.
        if (frame == restart) frame = -1;

        if (pulseDown) {
            pulse -= 3;
        } else {
            pulse += 3;
        }
        if (pulse >= 255) {
            pulse = 255;
            pulseDown = true;
        }
        // pulse swings between 1 and 255 in steps of 3, about 85 frames each way. Through Touka2
        // that is alpha 0 to 254.
        if (pulse <= 1) {
            pulse = 1;
            pulseDown = false;
        }
        Touka2(gameWnd, keikoku, pulse);

        // The wrap follows the scroll direction. Moving right, a copy that passes the right edge
        // is put just before the other.
        if (haikei1.step < 0) {
            wrapLeftwards();
        } else if (haikei1.step > 0) {
            if (haikei1.x >= W) haikei1.x = haikei2.x - W;
            if (haikei2.x >= W) haikei2.x = haikei1.x - W;
        }

        wsprintfA(line2, Say(Text::Count), static_cast<int>(gameWnd->phase));

        frame += 1;
        // The test uses the frame number after the increment, so each runner cell shows for 6
        // frames and the cycle takes 36 frames.
        if (frame % 6 == 0) {
            mrunPart += 1;
            trunPart += 1;
            if (mrunPart == 6) mrunPart = 0;
            if (trunPart == 6) trunPart = 0;
        }
        mrun.srcX = mrunPart * 300;
        trun.srcX = trunPart * 300;

        if (due > progress) Sleep(due - progress);

        TextOutA(gameWnd->memDC, 10, 10, line1, lstrlenA(line1));
        TextOutA(gameWnd->memDC, 10, 20, line2, lstrlenA(line2));
        // Invalidating the window leads the controller's WindowProc, on its WM_PAINT, to copy
        // memDC to the window.
        InvalidateRect(gameWnd->wnd, nullptr, FALSE);

        if (progress >= 1000) {
            wsprintfA(line1, Say(Text::FrameRate), static_cast<int>(frames));
            baseTime = now;
            frames = 0;
        }
        frames += 1;
        // The controller reads this to accept Enter as a skip only after frame 30.
        gameWnd->frame = frame;
    }

    // The picture is left black for the title thread, which the controller starts next.
    BlackFill(gameWnd);
    music.Music_Close("pinpon");
    music.Music_Close("n");
    music.Music_Close("OP");
    music.Music_Close("sakebi");
    music.Music_Close("fire");
    music.Music_Close("ou");
    music.Music_Close("help");
    music.Music_Close("kora");
    music.Music_Close("kikenn");
    music.Music_Close("wakai");
    music.Music_Close("kuruu");
    music.Music_Close("wa");
    for (_BITMAP* bitmap : {&haikei1, &haikei2, &mattari, &hime, &teki, &biribiri, &logo, &mup1, &mup2, &mup3, &tup1,
                            &tup2, &tup3, &mrun, &trun, &moji, &kime1, &kime2, &keri1, &keri2, &keikoku}) {
        DeleteObject(bitmap->handle);
    }
    // The exit code 1 differs from STILL_ACTIVE, so the controller's polling loops see the thread
    // as ended.
    return 1;
}
