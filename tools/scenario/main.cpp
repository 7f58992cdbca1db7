// zubarino-scenario: runs the game frame and its main loop on the headless backend,
// deterministic to the bit, posting keys (chosen or seeded random) before frames and
// writing the state (JSON lines on stdout), resident memory, screenshots and the mixed
// sound of the run.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

#include "batch_verify.h"
#include "content/pack_choice.h"
#include "content/texts.h"
#include "frontend/controller.h"
#include "game/my_frame.h"
#include "game/play_watch.h"
#include "game/rules_fingerprint.h"
#include "options.h"
#include "random_keys.h"
#include "resident_memory.h"
#include "screens.h"
#include "platform/core/clock.h"
#include "platform/core/crt.h"
#include "platform/core/options.h"
#include "platform/backend/headless.h"
#include "platform/image/image.h"
#include "platform/platform.h"
#include "platform/sound/mci.h"
#include "platform/sound/mixer.h"
#include "platform/sound/output.h"
#include "platform/core/window.h"
#include "platform/core/window_internal.h"
#include "shell/comforts.h"
#include "shell/options_panel.h"
#include "shell/replay_player.h"
#include "shell/replay_recorder.h"
#include "shell/settings_file.h"
#include "state_json.h"
#include "wav_writer.h"

namespace {

void PostKeys(const scenario::Options& options, int frame) {
    for (const scenario::KeyEvent& key : options.keys) {
        if (key.frame != frame) continue;
        if (key.down) {
            platform::headless::KeyDown(key.vk);
        } else {
            platform::headless::KeyUp(key.vk);
        }
    }
}

void PrintResident(int frame, const MyFrame& game) {
    std::printf("{\"frame\":%d,\"rssKb\":%ld,\"heapKb\":%ld,\"screen\":\"%s\"}\n", frame, scenario::ResidentKb(),
                scenario::HeapInUseKb(), scenario::ScreenName(scenario::ScreenOf(game)));
}

// Memory between two games, when nothing of a game is left: the same moment every time.
void PrintBetweenGames(int restart) {
    std::printf("{\"restart\":%d,\"rssKb\":%ld,\"heapKb\":%ld}\n", restart, scenario::ResidentKb(),
                scenario::HeapInUseKb());
}

// Whether a replay reached what it recorded; says where it did not.
bool Verified(const shell::ReplayPlayer& player, const MyFrame& frame, int shown) {
    const shell::Replay& replay = player.replay();
    if (const auto left = player.LeftRecordAt()) {
        std::fprintf(stderr, "zubarino-scenario: the replay differs from its record at frame %u\n", *left);
        return false;
    }
    if (frame.score != replay.score || static_cast<uint32_t>(shown) != replay.frames || frame.level != replay.level) {
        std::fprintf(stderr,
                     "zubarino-scenario: the replay differs from its record at frame %d (score %u, level %d; "
                     "recorded %u frames, score %u, level %d)\n",
                     shown, frame.score, frame.level, replay.frames, replay.score, replay.level);
        return false;
    }
    return true;
}

// The recorder of the run's games, told the run's frame each game starts after.
class RunRecorder : public PlayWatch {
public:
    RunRecorder(const scenario::Options& options, bool& failed)
        : options_(options), failed_(failed),
          recorder_([this](const shell::Replay& game, const shell::Score&) { Save(game); }, options.quota) {
        SetPlayWatch(this);
    }
    ~RunRecorder() override {
        recorder_.RunEnded(false);
        SetPlayWatch(nullptr);
    }
    RunRecorder(const RunRecorder&) = delete;
    RunRecorder& operator=(const RunRecorder&) = delete;

    void PlayStarting(MyFrame& frame) override { recorder_.PlayStarting(frame); }

    // After the run's frame `shown` has shown: a game's first frame is its first
    // presented one (a repaint as play takes the window over is the run's alone).
    void Shown(int shown) {
        if (recorder_.Recording() && recorder_.Frames() == 0) after_ = shown - 1;
    }

private:
    // --record keeps the first game; --record-each every game, each in a file of its own.
    void Save(const shell::Replay& game) {
        ++games_;
        if (options_.recordEach.empty()) SetPlayWatch(nullptr);
        const std::string path = options_.recordEach.empty()
                                     ? options_.record
                                     : options_.recordEach + "/game-" + std::to_string(games_) + ".zubreplay";
        std::string why;
        if (!shell::WriteReplay(path, game, &why)) {
            std::fprintf(stderr, "zubarino-scenario: cannot write %s: %s\n", path.c_str(), why.c_str());
            failed_ = true;
            return;
        }
        if (!options_.recordEach.empty())
            std::printf("{\"recorded\":%d,\"after\":%d,\"frames\":%u}\n", games_, after_, game.frames);
    }

    const scenario::Options& options_;
    bool& failed_;
    shell::ReplayRecorder recorder_;
    int games_ = 0;
    int after_ = 0;
};

// The player's program keys and the pause on focus loss, with their settings and
// pictures in a folder of the run's.
struct RunComforts {
    explicit RunComforts(const std::string& folder)
        : settings(folder + "/settings.toml"), panel({settings, settings.Current(), [](bool) {}}) {
        shell::InstallComforts(settings, folder + "/pictures", shell::RunDisplay{false, false},
                               [this](HWND hwnd, WPARAM vk, bool repeat) { return panel.KeyPressed(hwnd, vk, repeat); });
    }
    shell::SettingsFile settings;
    shell::OptionsPanel panel;
};

int Run(const scenario::Options& options, std::optional<shell::Replay> replay) {
    if (!options.wav.empty()) platform::sound::StartRecording();
    bool failed = false;
    int shown = 0;
    std::optional<RunRecorder> recorder;
    if (!options.record.empty() || !options.recordEach.empty()) recorder.emplace(options, failed);
    std::optional<RunComforts> comforts;
    if (!options.comforts.empty()) comforts.emplace(options.comforts);
    crt::srand(static_cast<unsigned int>(crt::time(nullptr)));
    auto* frame = new MyFrame();
    std::optional<shell::ReplayPlayer> player;
    if (replay) {
        player.emplace(std::move(*replay), false);
        player->Start(*frame);
    } else if (options.play) {
        StartPlayAtOnce(*frame);
    }

    HWND window = frame->control.hWnd();
    std::optional<scenario::RandomKeys> randomKeys;
    if (options.randomKeys) randomKeys.emplace(*options.randomKeys, options.frames, comforts.has_value());
    if (options.mciLog) {
        platform::sound::SetMciCommandObserver([&shown](const std::string& command, MCIERROR result) {
            std::printf("{\"frame\":%d,\"mci\":%s,\"result\":%u}\n", shown, scenario::JsonString(command).c_str(),
                        result);
        });
    }
    auto beforeFrame = [&](int next) {
        PostKeys(options, next);
        if (options.closes.count(next)) platform::headless::CloseWindow(window);
        if (randomKeys) randomKeys->BeforeFrame(next, *frame);
    };
    // While the front end owns the window a frame is a new picture of its screen thread;
    // repaints (after a key, say) show the same frame again and are not counted.
    uint64_t paintRequests = 0;
    int restarts = 0;
    if (options.dumps.count(0)) std::printf("%s\n", scenario::StateJson(*frame, 0).c_str());
    if (options.rssEvery) PrintResident(0, *frame);
    beforeFrame(1);
    platform::headless::SetShowHook([&](HWND hwnd) {
        if (hwnd != window) return;
        if (frame->frontEnd) {
            const uint64_t requests = platform::PaintRequestCount(hwnd);
            if (requests == paintRequests) return;
            paintRequests = requests;
        }
        ++shown;
        if (recorder) recorder->Shown(shown);
        if (options.quota && !frame->frontEnd && frame->remaining > *options.quota) frame->remaining = *options.quota;
        if (randomKeys) randomKeys->Shown(shown, *frame);
        if (options.rssEvery && shown % options.rssEvery == 0) PrintResident(shown, *frame);
        if (options.dumpEvery || options.dumps.count(shown)) {
            std::printf("%s\n", scenario::StateJson(*frame, shown).c_str());
        }
        for (const scenario::Shot& shot : options.shots) {
            if (shot.frame != shown) continue;
            if (!platform::WritePng(shot.file, *platform::headless::Shown(hwnd))) {
                std::fprintf(stderr, "zubarino-scenario: cannot write %s\n", shot.file.c_str());
                failed = true;
            }
        }
        if (shown >= options.frames) {
            frame->quit = true;
        } else {
            beforeFrame(shown + 1);
        }
    });
    for (;;) {
        frame->RUN();
        // A run may end on the opening or the title: their thread stops before the frame goes.
        CloseFrontEnd();
        if (!options.noExit || shown >= options.frames) break;
        // The game ended itself: it starts over as the program would, with a new window
        // and frame. Keys already posted to the old window go with it.
        if (IsWindow(window)) DestroyWindow(window);
        delete frame;
        if (options.rssEvery) PrintBetweenGames(++restarts);
        frame = new MyFrame();
        window = frame->control.hWnd();
        paintRequests = 0;
        if (randomKeys) randomKeys->CountRestart();
    }
    platform::headless::SetShowHook(nullptr);
    recorder.reset();
    if (player) {
        std::printf("{\"score\":%u,\"frame\":%d,\"level\":%d}\n", frame->score, shown, frame->level);
        if (options.verify && !Verified(*player, *frame, shown)) failed = true;
    }
    delete frame;
    if (randomKeys) std::printf("%s\n", randomKeys->SummaryJson().c_str());
    std::fflush(stdout);

    if (shown < options.frames) {
        std::fprintf(stderr, "zubarino-scenario: the game ended after frame %d\n", shown);
    }
    if (randomKeys && !randomKeys->Responded()) {
        std::fprintf(stderr, "zubarino-scenario: the game did not answer the last key\n");
        failed = true;
    }
    if (!options.wav.empty() &&
        !scenario::WriteWav16(options.wav, platform::sound::TakeRecording(), platform::sound::kMixRate)) {
        std::fprintf(stderr, "zubarino-scenario: cannot write %s\n", options.wav.c_str());
        failed = true;
    }
    platform::Shutdown();
    return failed ? 1 : 0;
}

// Runs the options parsed: a scripted run, or one replay.
int RunOptions(scenario::Options options) {
    std::string error;
    if (options.assets.empty())
        options.assets = (std::filesystem::path(ZUBARINO_PACKS_DIR) / PackFolderName(options.language)).string();
    // The files written are placed before the run enters its pack's folder.
    for (std::string* path : {&options.record, &options.recordEach, &options.comforts}) {
        if (!path->empty()) *path = std::filesystem::absolute(*path).string();
    }
    std::optional<shell::Replay> replay;
    if (!options.replay.empty()) {
        replay = shell::ReadReplay(options.replay, RulesFingerprint(), &error);
        if (!replay) {
            std::fprintf(stderr, "zubarino-scenario: %s: %s\n", options.replay.c_str(), error.c_str());
            return 2;
        }
        options.frames = static_cast<int>(replay->frames);
        if (replay->quota >= 0) options.quota = replay->quota;
    }
    UseLanguage(options.language);
    std::error_code ec;
    if (!std::filesystem::is_directory(options.assets, ec) || chdir(options.assets.c_str()) != 0) {
        std::fprintf(stderr, "zubarino-scenario: --assets '%s' is not a folder that can be entered\n",
                     options.assets.c_str());
        return 2;
    }
    platform::options::SetRenderScale(options.renderScale);
    // A replay asked for no picture, state or sound is checked by its calls' results alone.
    platform::options::SetResultsOnly(replay && options.dumps.empty() && !options.dumpEvery &&
                                      options.shots.empty() && options.wav.empty());
    platform::Init(platform::BackendKind::Headless);
    // The run's clock starts at the chosen second: timeGetTime reads T × 1000 before
    // the first frame.
    platform::clock::UseVirtual(options.startSeconds * 1000);
    return Run(options, std::move(replay));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string(argv[1]) == "--help") {
        std::printf("%s\n", scenario::kUsage);
        return 0;
    }
    std::string error;
    auto options = scenario::ParseOptions(argc, argv, "", &error);
    if (!options) {
        std::fprintf(stderr, "zubarino-scenario: %s\n", error.c_str());
        return 2;
    }
    if (!options->verifyEach.empty()) {
        return scenario::VerifyEach(scenario::ReplayFilesIn(options->verifyEach), [&](const std::string& file) {
            scenario::Options one = *options;
            one.verifyEach.clear();
            one.replay = file;
            return RunOptions(std::move(one));
        });
    }
    return RunOptions(std::move(*options));
}
