// The words of one language's pack: every text drawn into a picture and every spoken
// line of the opening, with the voice that speaks it and the time its moment lasts.
#pragma once

#include <array>
#include <string>

#include "content/asset_files.h"
#include "voices.h"

namespace assetgen {

struct SpokenLine {
    const char* path;
    const char* text;  // UTF-8
    SpeechStyle style;
    // Frames of the opening (59 a second) from the cue to the end of its moment; the
    // line must be over by then.
    int frames;
};

struct Words {
    const char* language;  // as given to assetgen --lang
    // Opening: the hero's sigh and start, the princess's scream, the story captions
    // (one per caption row), the Enter notice.
    const char* sigh;
    const char* startled;
    const char* scream;
    std::array<const char*, assets::kCaptionRows> captions;
    const char* notice;
    // Close-ups and the pose.
    const char* heroThinks;
    const char* heroSetsOff;
    const char* enemyGrins;
    const char* danger;
    const char* strike;
    const char* struck;
    // The logo: the name on its own, the name as the title shows it, the subtitle.
    const char* name;
    const char* titleName;
    const char* subtitle;
    // Title menu items.
    const char* start;
    const char* quit;
    // Play pictures: the site sign, the game-over line, the clear cheer.
    const char* sign;
    const char* gameOverLine;
    const char* cheer;
    std::array<SpokenLine, 10> voices;
    // Whether the generator refuses a line that runs past its moment. The Japanese
    // lines keep their first lengths: the sigh, the enemies' shout and the last cry run
    // on past their moments.
    bool voicesFitMoments;
};

extern const Words kJapaneseWords;
extern const Words kEnglishWords;

// The words of a language name ("ja" or "en"); null for any other.
const Words* WordsOf(const std::string& language);

}  // namespace assetgen
