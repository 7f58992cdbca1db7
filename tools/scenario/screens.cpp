// Naming the screen of the moment from the play flags and the front end's phase.
#include "screens.h"

#include <array>

#include "frontend/controller.h"
#include "game/my_frame.h"

namespace scenario {

Screen ScreenOf(const MyFrame& f) {
    if (f.frontEnd) return FrontEndRecord().phase == 0 ? Screen::Opening : Screen::Title;
    if (f.gameOver) return Screen::GameOverFade;
    if (f.gameOverScreen) return Screen::GameOverMenu;
    if (f.levelClear) return Screen::Clear;
    return f.playing ? Screen::Play : Screen::Pause;
}

const char* ScreenName(Screen screen) {
    static constexpr std::array<const char*, kScreenCount> kNames = {
        "opening", "title", "play", "pause", "gameOverFade", "gameOverMenu", "clear"};
    return kNames[static_cast<size_t>(screen)];
}

}  // namespace scenario
