// Which screen the game shows, read from the frame's flags and the front end's record.
#pragma once

class MyFrame;

namespace scenario {

enum class Screen { Opening, Title, Play, Pause, GameOverFade, GameOverMenu, Clear };
inline constexpr int kScreenCount = 7;

Screen ScreenOf(const MyFrame& frame);
const char* ScreenName(Screen screen);

}  // namespace scenario
