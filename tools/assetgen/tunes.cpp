// The three tunes, written as chord progressions with melodies over them.
#include "tunes.h"

#include <string>

namespace assetgen {

namespace {

// A melody written as text: one token per eighth note, a key name such as "E5",
// "." to hold the previous note one more eighth, "-" for a rest.
void AddMelody(Tune& tune, double startBeat, const std::string& text, int velocity, Voice voice) {
    static const int kSemitone[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    double beat = startBeat;
    Note* current = nullptr;
    size_t i = 0;
    while (i < text.size()) {
        if (text[i] == ' ') {
            ++i;
            continue;
        }
        if (text[i] == '.') {
            if (current) current->length += 0.5;
            beat += 0.5;
            ++i;
            continue;
        }
        if (text[i] == '-') {
            current = nullptr;
            beat += 0.5;
            ++i;
            continue;
        }
        int key = kSemitone[text[i] - 'A'];
        ++i;
        if (text[i] == '#') {
            ++key;
            ++i;
        } else if (text[i] == 'b') {
            --key;
            ++i;
        }
        key += 12 * (text[i] - '0' + 1);
        ++i;
        tune.notes.push_back({beat, 0.5, key, velocity, voice});
        current = &tune.notes.back();
        beat += 0.5;
    }
}

// Bass on the roots (eighths alternating root and octave) and a chord stab per beat.
void AddBackingBar(Tune& tune, double bar, int root, bool minor, bool stabs) {
    const double b0 = bar * 4;
    for (int e = 0; e < 8; ++e)
        tune.notes.push_back({b0 + e * 0.5, 0.45, root - 24 + ((e % 2) ? 12 : 0), 96, Voice::Bass});
    if (!stabs) return;
    const int third = minor ? 3 : 4;
    for (int beat = 0; beat < 4; ++beat)
        for (int offset : {0, third, 7})
            tune.notes.push_back({b0 + beat + 0.5, 0.4, root + offset, 62, Voice::Chords});
}

void AddDrumBar(Tune& tune, double bar, bool fill) {
    const double b0 = bar * 4;
    for (int e = 0; e < 8; ++e) tune.notes.push_back({b0 + e * 0.5, 0.25, kClosedHat, 60, Voice::Drums});
    tune.notes.push_back({b0, 0.5, kKick, 110, Voice::Drums});
    tune.notes.push_back({b0 + 1.5, 0.5, kKick, 90, Voice::Drums});
    tune.notes.push_back({b0 + 2, 0.5, kKick, 110, Voice::Drums});
    tune.notes.push_back({b0 + 1, 0.5, kSnare, 100, Voice::Drums});
    tune.notes.push_back({b0 + 3, 0.5, kSnare, 100, Voice::Drums});
    if (fill)
        for (double t : {3.25, 3.5, 3.75}) tune.notes.push_back({b0 + t, 0.25, kSnare, 90, Voice::Drums});
}

}  // namespace

Tune OpeningTune() {
    // A heroic march in D minor turning to F major: 20 bars at 152 beats a minute (32 s).
    Tune tune{152, 80, {}};
    const int roots[] = {62, 58, 60, 57, 62, 58, 60, 57, 65, 60, 62, 58, 65, 60, 58, 57, 62, 58, 62, 62};
    const bool minor[] = {true, false, false, false, true, false, false, false, false, false,
                          true, false, false, false, false, false, true, false, true, true};
    for (int bar = 0; bar < 20; ++bar) {
        AddBackingBar(tune, bar, roots[bar], minor[bar], bar > 0);
        if (bar < 18) AddDrumBar(tune, bar, bar % 4 == 3);
    }
    tune.notes.push_back({0, 1, kCrash, 110, Voice::Drums});
    tune.notes.push_back({32, 1, kCrash, 110, Voice::Drums});
    tune.notes.push_back({72, 1, kCrash, 120, Voice::Drums});
    const std::string a =
        "D5 . . A4 D5 . F5 . E5 . D5 . C5 . A#4 . C5 . . G4 C5 . E5 . A4 . . . - - - - "
        "D5 . . A4 D5 . F5 . G5 . F5 . E5 . D5 . C5 . E5 . G5 . A#5 . A5 . . . - - - - ";
    const std::string b =
        "A5 . . . F5 . C5 . G5 . . . E5 . C5 . F5 . . D5 . . F5 . A5 . . . . . . . "
        "A5 . . . F5 . C5 . G5 . . . E5 . C5 . A#5 . A5 . G5 . F5 . E5 . . . A4 . C#5 . ";
    const std::string reprise = "D5 . . A4 D5 . F5 . E5 . D5 . C5 . A#4 . ";
    const std::string ending = "D5 . F5 . A5 . D6 . . . . . . . . . ";
    AddMelody(tune, 0, a, 100, Voice::Lead);
    AddMelody(tune, 32, b, 104, Voice::Lead);
    AddMelody(tune, 64, reprise, 100, Voice::Lead);
    AddMelody(tune, 72, ending, 110, Voice::Lead);
    return tune;
}

Tune PlayLoopTune() {
    // A bouncy C major loop: 12 bars at 120 beats a minute (24 s), ends where it starts.
    Tune tune{120, 48, {}};
    const int roots[] = {60, 57, 65, 67, 60, 57, 65, 67, 65, 67, 64, 67};
    const bool minor[] = {false, true, false, false, false, true, false, false, false, false, true, false};
    for (int bar = 0; bar < 12; ++bar) {
        AddBackingBar(tune, bar, roots[bar], minor[bar], true);
        AddDrumBar(tune, bar, bar == 11);
    }
    const std::string verse =
        "E5 . G5 . C6 . G5 . A5 . . G5 E5 . C5 . F5 . A5 . C6 . A5 . G5 . . . - - D5 . "
        "E5 . G5 . C6 . G5 . A5 . . G5 E5 . C5 . F5 . E5 . D5 . C5 . D5 . . . - - - - ";
    const std::string bridge =
        "A5 . . G5 F5 . E5 . D5 . E5 . F5 . G5 . G5 . . E5 B4 . . . D5 . . . - - - - ";
    AddMelody(tune, 0, verse, 96, Voice::Lead);
    AddMelody(tune, 32, bridge, 96, Voice::Lead);
    return tune;
}

Tune GameOverTune() {
    // A slow falling line in A minor with a last low chord: about 4.5 s.
    Tune tune{100, 7.5, {}};
    AddMelody(tune, 0, "E5 . D#5 . D5 . C#5 . C5 . . . B4 . . . ", 100, Voice::Lead);
    for (int key : {45, 57, 60, 64}) tune.notes.push_back({4, 3.5, key, 80, Voice::Chords});
    tune.notes.push_back({4, 3.5, 33, 100, Voice::Bass});
    return tune;
}

}  // namespace assetgen
