// The replays of a run: each game recorded into the replays folder (unless the settings
// say not to) and the folder pruned as each is saved; the key that watches the game just
// played from the game-over screen (from memory, so a replay the folder could not take
// is still watched); and the viewer, which plays a replay in the game's window with its
// keys (Space pauses, Left and Right step the speed, Escape leaves) and an overlay of
// the speed and the frame.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/core/win_types.h"
#include "shell/replay_player.h"
#include "shell/replay_recorder.h"
#include "shell/scores.h"

namespace shell {

inline constexpr WPARAM kWatchKey = VK_F5;

// How watching a replay ended.
enum class Watched {
    Left,        // the viewer left it (Escape): the run goes on
    Closed,      // the window was closed while it played: the run ends
    Unreadable,  // the file is not a replay of these rules (said on stderr)
};

class RunReplays {
public:
    // folder: where replays go and are found ("" for nowhere); record: whether games are
    // recorded. Sets itself as the game's play watch and listens to the scores kept.
    // quota: for tests, the cap on the enemies left in a level of a recorded game.
    RunReplays(std::string folder, bool record, ScoreFile& scores, std::optional<int32_t> quota = std::nullopt);
    ~RunReplays();
    RunReplays(const RunReplays&) = delete;
    RunReplays& operator=(const RunReplays&) = delete;

    // Keys before the comforts': while a replay plays, its keys (and no other reaches
    // the game); on the game-over screen, the watch key, which says why when there is
    // nothing to watch.
    bool KeyPressed(HWND hwnd, WPARAM vk, bool repeat);
    // A game's frame has ended (its run loop returned): a game still recorded is saved.
    void FrameEnded(bool terminated);
    // The display is gone and the process ends now: the game being recorded is saved,
    // when this is its thread.
    void DisplayLost();
    // Whether the player asked to watch the game just played, once.
    bool TakeWatchRequest();
    // The replay "best", "last" or a file: its path, or "" with the reason in *why.
    std::string Find(const std::string& which, std::string* why) const;
    // Plays the replay at path, or the game just played, in a new game frame until the
    // player leaves or closes the window.
    Watched Watch(const std::string& path);
    Watched WatchLastGame();

private:
    void Save(const Replay& replay, const Score& score);
    void ShowProgress();
    Watched Play(Replay replay);

    std::string folder_;
    ScoreFile& scores_;
    std::unique_ptr<ReplayRecorder> recorder_;
    ReplayPlayer* player_ = nullptr;
    std::optional<Replay> lastGame_;
    bool watchRequested_ = false;
};

}  // namespace shell
