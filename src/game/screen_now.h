// Which of the game's screens is up, for the program around the game (its keys help
// and its pause on focus loss). Read on the window thread, where the game changes it.
#pragma once

enum class Screen { None, Opening, Title, Play, Paused, GameOver, Clear };

// The screen of the one frame, or None when there is no frame.
Screen ScreenNow();
