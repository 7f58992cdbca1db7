// A replay: everything that reached the game's thread from outside during one game
// (messages, clock and calendar readings, frame ends, a checksum of the state every 60
// frames), with the seeds and the carried state it started from, and how it ended.
// Encoded as a small compressed file; decoding trusts nothing in the bytes.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "game/carried_state.h"
#include "shell/replay_events.h"

namespace shell {

// Format 2 added the state the game started from; a format 1 file started from a
// fresh run's.
inline constexpr uint32_t kReplayFormat = 2;
// Larger files are not replays; nor is anything that inflates to more than this, holds
// more events (some four hours of play) or a longer version or rules text. A replay's
// events stay as their stream in memory (about a byte an event: four hours take under
// 4 MiB), so any replay these limits let through is played within them.
inline constexpr size_t kMaxReplayBytes = 4u << 20;
inline constexpr size_t kMaxReplayEventBytes = 8u << 20;
inline constexpr size_t kMaxReplayEvents = 4u << 20;
inline constexpr size_t kMaxReplayText = 256;

enum class ReplayEnd : uint8_t { GameOver, Quit, Closed, Terminated };

struct Replay {
    std::string gameVersion;       // the program's version, as text
    std::string rules;             // the rules fingerprint, as text
    uint32_t randState = 0;        // the game thread's rand state as play started
    int64_t startedAt = 0;         // seconds since 1970 (UTC) when play started
    int32_t quota = -1;            // for tests: the cap on the enemies left in a level (-1: none)
    CarriedState start;            // what the run's games before this one left to it
    ReplayEvents events;
    ReplayEnd end = ReplayEnd::Quit;
    uint32_t score = 0;            // at the end
    uint32_t frames = 0;           // Frame events in all
    int32_t level = 0;             // at the end
    bool operator==(const Replay&) const = default;
};

// The bytes of the file (the layout is in docs/replay_format.md). A replay beyond the
// limits above gives bytes that DecodeReplay refuses.
std::string EncodeReplay(const Replay& replay);

// The replay in bytes, or nothing with one line in *why saying what is wrong ("empty
// file", "not a replay", "truncated", "corrupted", "made by a newer format (N)", "file
// too large", "starts from a state no game reaches (…)"). It does not compare the rules
// fingerprint: see ReadReplay.
std::optional<Replay> DecodeReplay(std::string_view bytes, std::string* why);

// Reads and decodes the file at path without ever blocking (a named pipe, a directory
// or a file over kMaxReplayBytes is refused at once). A replay whose rules do not play
// as `rules` (SameRules) is refused with "recorded with another version of the rules". *why
// holds the reason alone ("no such file", "is a directory", …), without the path.
std::optional<Replay> ReadReplay(const std::string& path, std::string_view rules, std::string* why);

// The bytes of the file, or nothing with the reason in *why for a replay the file could
// not give back (beyond the limits above).
std::optional<std::string> ReplayBytes(const Replay& replay, std::string* why);

// Writes the file atomically (the settings' writer); false with the reason in *why,
// also for a replay the file could not give back.
bool WriteReplay(const std::string& path, const Replay& replay, std::string* why);

}  // namespace shell
