// Every picture and sound file the program opens, relative to its working directory,
// in one place: the game loads the play textures in this order, the asset generator
// writes these files, and the asset tests check them. Sizes are those of the default
// pack; where the code relies on a size (grid, strips, rows) the pictures must keep it.
#pragma once

#include <array>

namespace assets {

struct Picture {
    const char* path;
    int width;
    int height;
};

enum class SoundFormat { Wav, Mp3, Midi };

struct Sound {
    const char* path;
    SoundFormat format;
    double minSeconds;  // the shortest length the file may have
};

// The play textures; a texture's number is its index here.
inline constexpr std::array<Picture, 22> kPlayTextures = {{
    {"gra/background/bin01.bmp", 32, 32},
    {"gra/background/kouzi01.bmp", 580, 745},
    {"gra/target.bmp", 64, 64},
    {"gra/teki/teki01.bmp", 32, 32},
    {"gra/teki/teki02.bmp", 32, 32},
    {"gra/teki/teki03.bmp", 32, 32},
    {"gra/teki/teki04.bmp", 32, 32},
    {"gra/teki/teki06.bmp", 32, 32},
    {"gra/teki/teki05.bmp", 32, 32},
    {"gra/teki/teki07.bmp", 32, 32},
    {"gra/teki/teki09.bmp", 32, 32},
    {"gra/teki/teki10.bmp", 32, 32},
    {"gra/teki/teki12.bmp", 32, 32},
    {"gra/teki/teki14.bmp", 32, 32},
    {"gra/block/doram.bmp", 64, 32},
    {"gra/block/arei.bmp", 64, 32},
    {"gra/block/tekkou.bmp", 96, 32},
    {"gra/block/tarai01.bmp", 32, 32},
    {"gra/block/iwa01.bmp", 32, 32},
    {"gra/block/maru.bmp", 32, 96},
    {"gra/background/gameover.bmp", 580, 745},
    {"gra/background/Clear.bmp", 580, 745},
}};

// Texture numbers of the pictures the game names on their own.
inline constexpr int kPanelTexture = 0;
inline constexpr int kBuildingTexture = 1;
inline constexpr int kTargetTexture = 2;
inline constexpr int kFirstEnemyTexture = 3;
inline constexpr int kLastEnemyTexture = 13;
inline constexpr int kFirstBlockTexture = 14;
inline constexpr int kGameOverTexture = 20;
inline constexpr int kClearTexture = 21;

// The thrower: four poses of 32 x 32 side by side.
inline constexpr Picture kThrower = {"gra/hito.bmp", 128, 32};

// The opening's pictures ("BMP/haikei.bmp" is loaded twice by the opening).
inline constexpr std::array<Picture, 20> kOpeningPictures = {{
    {"BMP/haikei.bmp", 800, 480},     // tiles side by side; wider than 640 + 100
    {"BMP/mattari1.bmp", 880, 300},   // two parts side by side
    {"BMP/hime.bmp", 640, 330},
    {"BMP/teki1.bmp", 270, 220},
    {"BMP/biribiri.bmp", 1280, 380},  // two parts 640 wide
    {"BMP/surado.bmp", 560, 170},
    {"BMP/mup1.bmp", 640, 480},
    {"BMP/mup2.bmp", 640, 480},
    {"BMP/mup3.bmp", 640, 480},
    {"BMP/tup1.bmp", 640, 480},
    {"BMP/tup2.bmp", 640, 480},
    {"BMP/tup3.bmp", 640, 480},
    {"BMP/mrun.bmp", 1800, 240},      // six parts 300 wide
    {"BMP/trun.bmp", 1800, 240},      // six parts 300 wide
    {"BMP/moji.bmp", 340, 480},       // eight caption rows 60 high
    {"BMP/kime1.bmp", 640, 240},
    {"BMP/kime2.bmp", 640, 240},
    {"BMP/keri1.bmp", 275, 240},
    {"BMP/keri2.bmp", 300, 240},      // drawn 300 wide
    {"BMP/keikoku.bmp", 640, 60},
}};

inline constexpr int kRunnerPartWidth = 300;
inline constexpr int kRunnerParts = 6;
inline constexpr int kCaptionRowHeight = 60;
inline constexpr int kCaptionRows = 8;
inline constexpr int kSparkPartWidth = 640;

// The title screen's pictures; each menu item holds two rows 50 high
// (highlighted on top, plain below).
inline constexpr std::array<Picture, 5> kTitlePictures = {{
    {"b/taitl.bmp", 600, 190},
    {"b/keri1.bmp", 240, 170},
    {"b/keri2.bmp", 200, 170},
    {"b/moji1.bmp", 240, 100},
    {"b/moji2.bmp", 240, 100},
}};

inline constexpr int kMenuRowHeight = 50;

// Sounds and tunes of play, the menus and the opening.
inline constexpr std::array<Sound, 18> kSounds = {{
    {"sound/oi.wav", SoundFormat::Wav, 20.0},  // play music, loops
    {"sound/owa.wav", SoundFormat::Wav, 0.1},
    {"sound/kachi.wav", SoundFormat::Wav, 0.02},
    {"sound/kecha.wav", SoundFormat::Wav, 2.0},
    {"sound/ketya.mp3", SoundFormat::Mp3, 2.0},
    {"sound/hamon.wav", SoundFormat::Wav, 0.5},
    {"sound/OP.MID", SoundFormat::Midi, 25.0},
    {"sound/kyou.wav", SoundFormat::Wav, 0.3},
    {"sound/sakebi.wav", SoundFormat::Wav, 0.3},
    {"sound/pinpon.wav", SoundFormat::Wav, 0.3},
    {"sound/n.wav", SoundFormat::Wav, 0.2},
    {"sound/ou.wav", SoundFormat::Wav, 0.2},
    {"sound/help.wav", SoundFormat::Wav, 0.3},
    {"sound/kora.wav", SoundFormat::Wav, 0.3},
    {"sound/wakai.wav", SoundFormat::Wav, 0.3},
    {"sound/kikenn.wav", SoundFormat::Wav, 0.3},
    {"sound/kuruudosi.wav", SoundFormat::Wav, 0.3},
    {"sound/wa.wav", SoundFormat::Wav, 0.2},
}};

}  // namespace assets
