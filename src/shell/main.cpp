// zubarino: the player's program. Reads the command line and the settings, keeps the
// best scores, sets up the platform layer on a real window with the player's comforts
// (keys before the game, the options panel, pause on focus loss, remembered display)
// and runs the game, recording each game as a replay; or plays a replay (--replay).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "content/pack_choice.h"
#include "content/texts.h"
#include "game/score_board.h"
#include "game/win_main.h"
#include "platform/core/hooks.h"
#include "platform/platform.h"
#include "shell/comforts.h"
#include "shell/command_line.h"
#include "shell/options_panel.h"
#include "shell/platform_setup.h"
#include "shell/player_paths.h"
#include "shell/replays.h"
#include "shell/run_pack.h"
#include "shell/scores.h"
#include "shell/settings_file.h"
#include "shell/termination.h"

int main(int argc, char** argv) {
    const shell::ParsedCommandLine parsed = shell::ParseCommandLine(argc, argv);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options) return parsed.exitCode;
    const shell::CommandLine& line = *parsed.options;
    // Every file of the player settled before the working folder becomes the pack's.
    std::string why;
    const std::optional<shell::PlayerPaths> paths = shell::SettlePlayerPaths(line, &why);
    if (!paths) {
        std::fprintf(stderr, "zubarino: %s\n", why.c_str());
        return 2;
    }
    shell::SettingsFile settings(paths->settings);
    const shell::Settings run = shell::WithCommandLine(settings.Current(), line);
    const ::Language language = shell::RunLanguage(run.language);
    UseLanguage(language);
    const std::filesystem::path packs = shell::PacksFolder(shell::ProgramFolder(), ZUBARINO_PACKS_FROM_PROGRAM);
    std::error_code noWorkingFolder;
    const std::filesystem::path here = std::filesystem::current_path(noWorkingFolder);
    if (noWorkingFolder && line.assets.empty()) {
        const std::filesystem::path installed = packs / PackFolderName(language);
        if (!HoldsPack(installed)) {
            std::fprintf(stderr,
                         "zubarino: the working folder is gone and there is no pack beside the program (%s); "
                         "start it in a pack's folder or name one with --assets\n",
                         installed.c_str());
            return 1;
        }
        std::fprintf(stderr, "zubarino: the working folder is gone; playing from the installed pack\n");
    }
    const std::filesystem::path pack = ChoosePack(language, line.assets, here, packs);
    if (chdir(pack.c_str()) != 0) {
        std::fprintf(stderr, "zubarino: the asset pack '%s' is not a folder that can be entered\n", pack.c_str());
        return 2;
    }
    shell::ApplyToPlatform(run);
    shell::ScoreFile scores(paths->scores, run.showBest);
    SetScoreBoard(&scores);

    if (!platform::Init(platform::BackendKind::Sdl, &why)) {
        std::fprintf(stderr, "zubarino: %s\n", why.c_str());
        return 1;
    }
    shell::RunReplays replays(paths->replays, run.recordReplays && paths->replay.empty(), scores, line.quota);
    shell::OptionsPanel panel({settings, settings.Current(), [&scores](bool on) { scores.SetShowBest(on); }});
    shell::InstallComforts(
        settings, paths->pictures,
        shell::RunDisplay{line.fullscreen.has_value(), line.scale.has_value() || line.renderScale.has_value()},
        [&panel, &replays](HWND hwnd, WPARAM vk, bool repeat) {
            return panel.KeyPressed(hwnd, vk, repeat) || replays.KeyPressed(hwnd, vk, repeat);
        },
        [&replays] { replays.DisplayLost(); });
    platform::hooks::SetPadHook([&panel](HWND, const platform::hooks::PadInput& input) { return panel.PadInput(input); });
    shell::NoteTermination();
    int result = 0;
    if (!paths->replay.empty()) {
        const std::string replay = replays.Find(paths->replay, &why);
        result = replay.empty() || replays.Watch(replay) == shell::Watched::Unreadable ? 1 : 0;
        if (replay.empty()) std::fprintf(stderr, "zubarino: --replay %s: %s\n", line.replay.c_str(), why.c_str());
    } else {
        // F5 on the game-over screen watches the game just played, then the run starts
        // again from the opening, unless the window was closed while it played.
        for (;;) {
            result = WinMain(nullptr, nullptr, nullptr, 1);
            replays.FrameEnded(shell::Terminated());
            if (!replays.TakeWatchRequest() || shell::Terminated()) break;
            if (replays.WatchLastGame() == shell::Watched::Closed || shell::Terminated()) break;
        }
    }
    platform::Shutdown();
    SetScoreBoard(nullptr);
    return result;
}
