// The game's options, parsed with CLI11.
#include "shell/command_line.h"

#include <CLI/CLI.hpp>

namespace shell {

// Success sets only options; --help and --version return early with exitCode 0 and the text in
// out; a parse error returns exitCode 2 with one line in err. The caller prints out and err either
// way and exits when options is empty.
ParsedCommandLine ParseCommandLine(int argc, const char* const* argv) {
    CLI::App app{"zubarino: throw blocks on the enemies climbing the building.", "zubarino"};
    app.set_version_flag("--version", std::string("zubarino ") + ZUBARINO_VERSION);
    CommandLine line;
    // The two flags go into separate bools so that they can be folded into one optional below;
    // when neither is given, fullscreen stays unset and the settings file decides.
    bool fullscreen = false, windowed = false;
    // These are read as strings and checked against fixed words, so the conversions after parsing
    // only ever see accepted values: std::stoi only gets "1" to "4" or "1" to "3".
    std::string scale, renderScale, filter, language;
    auto* full = app.add_flag("--fullscreen", fullscreen, "Play in fullscreen");
    // With excludes, giving both --fullscreen and --windowed is a parse error, which is reported
    // with exit code 2.
    app.add_flag("--windowed", windowed, "Play in a window")->excludes(full);
    app.add_option("--scale", scale, "Window scale: 1 to 4, or fit")
        ->check(CLI::IsMember({"1", "2", "3", "4", "fit"}));
    app.add_option("--render-scale", renderScale, "Pixels drawn per game pixel: 1, 2, 3 or auto")
        ->check(CLI::IsMember({"1", "2", "3", "auto"}));
    app.add_option("--filter", filter, "Scaling filter: linear, nearest or sharp")
        ->check(CLI::IsMember({"linear", "nearest", "sharp"}));
    auto* file = app.add_option("--settings", line.settingsFile, "Read and write the settings in FILE");
    // Naming a settings file and refusing settings files at once fails parsing in the same way.
    app.add_flag("--no-settings", line.noSettings, "Default settings; no settings file is read or written")
        ->excludes(file);
    app.add_option("--assets", line.assets, "Run in DIR, the folder of the pictures and sounds")
        ->check(CLI::ExistingDirectory);
    app.add_option("--lang", language, "Language of the texts: ja or en")->check(CLI::IsMember({"ja", "en"}));
    // The check returns an error message for an empty value and "" to accept anything else;
    // whether a named file exists is not checked here.
    app.add_option("--replay", line.replay,
                   "Watch a replay: a FILE, \"best\" (the best score's) or \"last\" (the last game's)")
        ->check([](const std::string& value) { return value.empty() ? std::string("--replay needs a FILE, best or last") : ""; });

    // For tests of whole games (it is kept in each game's replay): not shown in the help.
    app.add_option("--quota", line.quota, "Enemies left in a level at most")->check(CLI::Range(0, 1000))->group("");

    // This starts with exitCode 0, empty texts and no options; each early return fills in only
    // what its case needs.
    ParsedCommandLine parsed;
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        parsed.out = app.help();
        return parsed;
    } catch (const CLI::CallForVersion& version) {
        parsed.out = std::string(version.what()) + "\n";
        return parsed;
    } catch (const CLI::ParseError& error) {
        parsed.exitCode = 2;
        parsed.err = std::string("zubarino: ") + error.what() + " (see zubarino --help)\n";
        return parsed;
    }
    // This only applies when one flag was given: --fullscreen stores true and --windowed stores
    // false.
    if (fullscreen || windowed) line.fullscreen = fullscreen;
    // "fit" becomes the platform's kFitScale; for example, "3" becomes 3.
    if (!scale.empty()) line.scale = scale == "fit" ? platform::options::kFitScale : std::stoi(scale);
    if (!renderScale.empty())
        line.renderScale = renderScale == "auto" ? platform::options::kAutoRenderScale : std::stoi(renderScale);
    if (!filter.empty()) line.filter = FilterNamed(filter);
    if (!language.empty()) line.language = LanguageNamed(language);
    parsed.options = line;
    return parsed;
}

// The settings are taken by value and the overridden copy is returned, so the settings file's own
// values stay as they were for the run to save.
Settings WithCommandLine(Settings settings, const CommandLine& line) {
    if (line.fullscreen) settings.fullscreen = *line.fullscreen;
    // For example, --scale 2 sets scale to 2, and the next step also clears both remembered window
    // sizes.
    if (line.scale) settings.scale = *line.scale;
    if (line.renderScale) settings.renderScale = *line.renderScale;
    // Window sizes remembered from other runs would undo the size the command line asks for.
    if (line.scale || line.renderScale) settings.frontEndWindow = settings.playWindow = std::nullopt;
    // Filter and language do not touch the window sizes; only scale and render scale clear them.
    if (line.filter) settings.filter = *line.filter;
    if (line.language) settings.language = *line.language;
    return settings;
}

}  // namespace shell
