// zubarino: the player's program. Reads the command line and the settings, keeps the
// best scores, sets up the platform layer on a real window with the player's comforts
// (keys before the game, pause on focus loss, remembered display) and runs the game.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "game/pack_choice.h"
#include "game/score_board.h"
#include "game/texts.h"
#include "game/win_main.h"
#include "platform/core/platform.h"
#include "shell/comforts.h"
#include "shell/command_line.h"
#include "shell/platform_setup.h"
#include "shell/run_pack.h"
#include "shell/scores.h"
#include "shell/settings_file.h"

int main(int argc, char** argv) {
    const shell::ParsedCommandLine parsed = shell::ParseCommandLine(argc, argv);
    std::fputs(parsed.out.c_str(), stdout);
    std::fputs(parsed.err.c_str(), stderr);
    if (!parsed.options) return parsed.exitCode;
    const shell::CommandLine& line = *parsed.options;
    // A settings file named on the command line is where the player was, not in the assets.
    std::string settingsPath = line.settingsFile.empty() ? shell::DefaultSettingsPath()
                                                         : std::filesystem::absolute(line.settingsFile).string();
    if (line.noSettings) settingsPath.clear();
    shell::SettingsFile settings(settingsPath);
    const shell::Settings run = shell::WithCommandLine(settings.Current(), line);
    const ::Language language = shell::RunLanguage(run.language);
    UseLanguage(language);
    const std::filesystem::path pack =
        ChoosePack(language, line.assets, std::filesystem::current_path(),
                   shell::PacksFolder(shell::ProgramFolder(), ZUBARINO_PACKS_FROM_PROGRAM));
    if (chdir(pack.c_str()) != 0) {
        std::fprintf(stderr, "zubarino: the asset pack '%s' is not a folder that can be entered\n", pack.c_str());
        return 2;
    }
    shell::ApplyToPlatform(run);
    shell::ScoreFile scores(shell::DefaultScoresPath(), run.showBest);
    SetScoreBoard(&scores);

    std::string why;
    if (!platform::Init(platform::BackendKind::Sdl, &why)) {
        std::fprintf(stderr, "zubarino: %s\n", why.c_str());
        return 1;
    }
    shell::InstallComforts(settings, shell::RunDisplay{line.fullscreen.has_value(),
                                                        line.scale.has_value() || line.renderScale.has_value()});
    const int result = WinMain(nullptr, nullptr, nullptr, 1);
    platform::Shutdown();
    SetScoreBoard(nullptr);
    return result;
}
