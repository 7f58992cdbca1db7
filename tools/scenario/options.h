// The scenario runner's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/win_types.h"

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
    std::string assets;      // working directory of the run
    uint64_t startSeconds = 0;
    bool play = false;
    int frames = 0;
    std::vector<KeyEvent> keys;  // in command-line order
    std::set<int> dumps;
    bool dumpEvery = false;
    bool mciLog = false;  // every MCI command as a JSON line
    std::vector<Shot> shots;
    std::string wav;
};

inline constexpr const char* kUsage =
    "usage: zubarino-scenario --frames N [--assets DIR] [--time T] [--play] [--key F:NAME]... "
    "[--keyup F:NAME]... [--dump F]... [--dump-every] [--mci-log] [--shot F:FILE.png]... [--wav FILE]";

// The options of argv, or nothing with the problem in *error (one line).
std::optional<Options> ParseOptions(int argc, char** argv, const std::string& defaultAssets, std::string* error);

}  // namespace scenario
