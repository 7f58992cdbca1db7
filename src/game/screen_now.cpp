// The screen up now, told from the frame's flags and the front end's phase.
#include "game/screen_now.h"

#include "frontend/controller.h"
#include "game/my_frame.h"

Screen ScreenNow() {
    const auto* frame = static_cast<const MyFrame*>(zelk::DxFrame_);
    if (!frame) return Screen::None;
    if (frame->frontEnd) return FrontEndRecord().phase >= 2 ? Screen::Title : Screen::Opening;
    if (frame->gameOver || frame->gameOverScreen) return Screen::GameOver;
    if (frame->levelClear) return Screen::Clear;
    return frame->playing ? Screen::Play : Screen::Paused;
}
