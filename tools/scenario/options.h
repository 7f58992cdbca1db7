// The scenario runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "content/language.h"
#include "platform/core/win_types.h"

namespace scenario {

struct KeyEvent {
    int frame;  // posted before this frame's pass
    WPARAM vk;
    bool down;
};

struct Shot {
    int frame;
    std::string file;
};

struct Options {
    std::string assets;      // working directory of the run (empty: the pack of the language)
    Language language = Language::Japanese;
    uint64_t startSeconds = 0;
    bool play = false;
    int frames = 0;
    std::vector<KeyEvent> keys;  // in command-line order
    std::set<int> dumps;
    bool dumpEvery = false;
    bool mciLog = false;  // every MCI command as a JSON line
    std::vector<Shot> shots;
    std::string wav;
    std::set<int> closes;                // the window's close box is clicked before these frames
    std::optional<int32_t> quota;        // the enemies left in a level never exceed this
    std::optional<uint32_t> randomKeys;  // the seed of a random key stream
    bool noExit = false;                 // a game that ends itself before the last frame starts over
    int rssEvery = 0;                    // resident memory every N frames (and at frame 0)
    int renderScale = 1;                 // pixels drawn per game pixel along each axis (1 to 3)
    std::string replay;                  // a replay to play instead of keys (its frames are the run's)
    bool verify = false;                 // with replay: exit 1 unless it reaches what it recorded
    std::vector<std::string> verifyEach; // without replay: the replay files and folders to verify
    std::string record;                  // where the replay of the run's game goes
    std::string recordEach;              // the folder where every game's replay goes
    std::string comforts;                // the folder of the player's settings and pictures, when they act
};

inline constexpr const char* kUsage =
    "usage: zubarino-scenario --frames N [--assets DIR] [--time T] [--play] [--key F:NAME]... "
    "[--keyup F:NAME]... [--dump F]... [--dump-every] [--mci-log] [--shot F:FILE.png]... [--wav FILE] "
    "[--close F]... [--quota N] [--random-keys SEED] [--no-exit] [--rss-every N] [--lang ja|en] [--render-scale K]\n"
    "       [--record FILE] [--record-each DIR] [--comforts DIR]\n"
    "   or: zubarino-scenario --replay FILE [--verify] [--assets DIR] [--dump F]... [--dump-every] [--shot F:FILE.png]...\n"
    "       [--wav FILE] [--lang ja|en] [--render-scale K]\n"
    "   or: zubarino-scenario --verify FILE_OR_FOLDER...\n"
    "  --close F          click the window's close box before frame F\n"
    "  --quota N          a level never has more than N enemies left to beat (reaches a clear quickly)\n"
    "  --random-keys SEED a seeded random stream of presses of Enter, Escape, Space, the arrows and A\n"
    "                     with quiet stretches; over the last 600 frames one key that must change the\n"
    "                     screen is pressed and checked (exit code 1 when it changes nothing); a line\n"
    "                     {\"visits\":...} at the end counts the frames of each screen\n"
    "  --no-exit          when the game ends itself (quit item, EXIT, closed window) before the last\n"
    "                     frame, its frame is deleted and a new one made, as a fresh start would\n"
    "  --rss-every N      a line {\"frame\":F,\"rssKb\":R,\"heapKb\":H,\"screen\":S} at frame 0 and every\n"
    "                     N frames: resident memory and the heap in use, in KiB; with --no-exit also\n"
    "                     {\"restart\":K,\"rssKb\":R,\"heapKb\":H} between two games, when the old frame is gone\n"
    "  --lang ja|en       the language of the texts, and of the pack unless --assets names one\n"
    "  --render-scale K   draw at K times the pixels (1 to 3): shots are K times larger, dumps the same\n"
    "  --record FILE      the first game played (from the start of play to its end or the last frame) as a replay\n"
    "  --record-each DIR  every game played as DIR/game-N.zubreplay (N from 1), each said in a line\n"
    "                     {\"recorded\":N,\"after\":F,\"frames\":G}: it began after the run's frame F\n"
    "  --comforts DIR     the player's program keys (F1, F2's options panel, M, + and -, F12) and the pause\n"
    "                     on focus loss act as in the game, with the settings and pictures in DIR; with\n"
    "                     --random-keys the stream presses them too, and loses the focus now and then\n"
    "  --replay FILE      play a replay from the start of play; prints {\"score\":S,\"frame\":F,\"level\":L}\n"
    "  --verify           with --replay: exit 0 when the replay reaches the checksums, score and frame it\n"
    "                     recorded, else 1 with the first frame that differs; with files (a folder: its\n"
    "                     .zubreplay files), each verified and said in a line {\"file\":F,\"verdict\":V,\n"
    "                     \"score\":S,\"frames\":N,\"level\":L} (V verified, differs or unreadable, then with\n"
    "                     \"why\"); exit 0 when every one verified";

// The options of argv, or nothing with the problem in *error (one line).
std::optional<Options> ParseOptions(int argc, char** argv, const std::string& defaultAssets, std::string* error);

}  // namespace scenario
