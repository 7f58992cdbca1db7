// Every text the game's code and the program around it draw, one table per language,
// as code page 932 bytes (plain ASCII in English); a text of several lines parts them
// with '\n'. The language is chosen once at start, before the window is made; Japanese
// is the default.
#pragma once

#include <cstddef>

#include "content/language.h"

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
    Volume,           // the volume after a change (a format with one %d)
    Muted,            // the sound after mute
    HelpOpening,      // keys help: the opening
    HelpTitle,        // keys help: the title
    HelpPlay,         // keys help: play
    HelpMenu,         // keys help: the pause and game-over menus
    HelpResume,       // keys help: the pause menu's way back
    HelpClear,        // keys help: the level-clear picture
    HelpWatch,        // keys help: the game-over screen's replay key
    ReplayPlaying,    // replay overlay: speed and frame (a format with %s and %u)
    ReplayPaused,     // replay overlay: paused (a format with %u)
    ReplayEnded,      // replay overlay: after the last frame (a format with %u)
    ReplayKeys,       // replay overlay: its keys
    NoReplay,         // the replay key with no replay of the game: recording is off
    OptionsTitle,     // options panel: its heading
    OptionsKeys,      // options panel: its keys
    OptionLabels,     // options panel: the setting rows, one line each, in the panel's order
    ActionNames,      // options panel: the game's actions, one line each, in the settings' order
    KeyRow,           // options panel: an action's key row (a format with one %s)
    PadRow,           // options panel: an action's controller row (a format with one %s)
    OffOn,            // options panel: off and on
    ScaleFit,         // options panel: the window scale that fills the screen
    ScaleAuto,        // options panel: the render scale chosen by the display
    FilterNames,      // options panel: linear, nearest and sharp
    LanguageNames,    // options panel: the system's, Japanese and English
    StickNames,       // options panel: left, right and no stick
    NextStart,        // options panel: after a value that takes effect at the next start
    PressKey,         // options panel: waiting for a key (a format with one %s)
    PressButton,      // options panel: waiting for a controller button (a format with one %s)
    KeyRefused,       // options panel: a key the program keeps (a format with one %s)
    ButtonRefused,    // options panel: a button the program keeps (a format with one %s)
    Swapped,          // options panel: an action given the old key or button (formats: action, key)
    ResetAsk,         // options panel: the question before a reset
    ResetDone,        // options panel: after a reset
    MapStep,          // options panel: a step of a controller's mapping (a format with one %s)
    MapSteps,         // options panel: the mapping's buttons, one line each, in its order
    MapDone,          // options panel: a controller mapped
    HelpCommon,       // keys help: the keys of every screen
};
inline constexpr size_t kTextCount = static_cast<size_t>(Text::HelpCommon) + 1;

// The text in the language in use.
const char* Say(Text text);
// The text in a given language.
const char* TextIn(Language language, Text text);

// The language of the game's texts; set once, before the game starts.
void UseLanguage(Language language);
Language LanguageInUse();
