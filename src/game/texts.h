// Every text the game's code draws, one table per language, as code page 932 bytes
// (plain ASCII in English). The language is chosen once at start, before the window
// is made; Japanese is the default.
#pragma once

#include <cstddef>

#include "game/language.h"

enum class Text {
    Caption,          // the window's caption
    ScoreLabel,       // play: above the score
    RemainingLabel,   // play: above the enemies left
    ComboSuffix,      // play: after the combo count
    MenuReturn,       // pause menu
    MenuTitle,        // pause and game-over menus
    MenuExit,         // pause and game-over menus
    GameOverScore,    // game over: above the score
    LevelPrefix,      // level clear: before the level number
    LevelSuffix,      // level clear: after the level number
    Measuring,        // opening: the frame-rate line's first second
    FrameRate,        // opening: the frame-rate line (a format with one %03d)
    Count,            // opening: the count line (a format with one %03d)
    KeysHint,         // the hint at the keys overlay
    BestScore,        // the best score (a format with one %u)
    NewBest,          // a new best score
};
inline constexpr size_t kTextCount = static_cast<size_t>(Text::NewBest) + 1;

// The text in the language in use.
const char* Say(Text text);
// The text in a given language.
const char* TextIn(Language language, Text text);

// The language of the game's texts; set once, before the game starts.
void UseLanguage(Language language);
Language LanguageInUse();
