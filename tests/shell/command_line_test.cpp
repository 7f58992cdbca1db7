// The game's command line: a table of good and bad options, and the real program
// answering --help, --version and bad options without opening a window.
#include "shell_fixture.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <vector>

#include "shell/command_line.h"

namespace {

using platform::options::Filter;
using shell::CommandLine;

// Prepends "zubarino" as argv[0], as a real launch would. The argv pointers point into args, so
// args must not change while ParseCommandLine runs.
shell::ParsedCommandLine Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "zubarino");
    std::vector<const char*> argv;
    for (const std::string& a : args) argv.push_back(a.c_str());
    return shell::ParseCommandLine(static_cast<int>(argv.size()), argv.data());
}

struct GoodCase {
    std::vector<std::string> args;
    // The lambda is applied to a default CommandLine to build the expected result. Each case then
    // states only the fields its options change.
    std::function<void(CommandLine&)> expected;  // from the empty command line
};

class GoodOptions : public ShellTest, public ::testing::WithParamInterface<GoodCase> {};

TEST_P(GoodOptions, AreTaken) {
    std::vector<std::string> args = GetParam().args;
    for (std::string& a : args) {
        // "SCRATCH" stands for the fixture's scratch folder. This gives --assets a folder that
        // exists, where "/no/such/folder" in the bad table does not.
        if (a == "SCRATCH") a = Path("");
    }
    const shell::ParsedCommandLine parsed = Parse(args);
    // Stops before got dereferences an empty options, and prints the parser's message.
    ASSERT_TRUE(parsed.options) << parsed.err;
    CommandLine expected;
    GetParam().expected(expected);
    // The expected side gets the same substitution, so both paths compare equal.
    if (expected.assets == "SCRATCH") expected.assets = Path("");
    const CommandLine& got = *parsed.options;
    EXPECT_EQ(got.fullscreen, expected.fullscreen);
    EXPECT_EQ(got.scale, expected.scale);
    EXPECT_EQ(got.filter, expected.filter);
    EXPECT_EQ(got.language, expected.language);
    EXPECT_EQ(got.settingsFile, expected.settingsFile);
    EXPECT_EQ(got.noSettings, expected.noSettings);
    EXPECT_EQ(got.assets, expected.assets);
    EXPECT_TRUE(parsed.err.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GoodOptions,
    ::testing::Values(
        GoodCase{{}, [](CommandLine&) {}},
        GoodCase{{"--fullscreen"}, [](CommandLine& c) { c.fullscreen = true; }},
        GoodCase{{"--windowed"}, [](CommandLine& c) { c.fullscreen = false; }},
        GoodCase{{"--scale", "3"}, [](CommandLine& c) { c.scale = 3; }},
        GoodCase{{"--scale=fit"}, [](CommandLine& c) { c.scale = platform::options::kFitScale; }},
        GoodCase{{"--render-scale", "3"}, [](CommandLine& c) { c.renderScale = 3; }},
        GoodCase{{"--render-scale=auto"}, [](CommandLine& c) { c.renderScale = platform::options::kAutoRenderScale; }},
        GoodCase{{"--filter", "sharp", "--scale", "1"},
                 [](CommandLine& c) {
                     c.filter = Filter::Sharp;
                     c.scale = 1;
                 }},
        GoodCase{{"--settings", "my.toml"}, [](CommandLine& c) { c.settingsFile = "my.toml"; }},
        GoodCase{{"--no-settings"}, [](CommandLine& c) { c.noSettings = true; }},
        GoodCase{{"--replay", "mygame.zubreplay"}, [](CommandLine& c) { c.replay = "mygame.zubreplay"; }},
        GoodCase{{"--assets", "SCRATCH"}, [](CommandLine& c) { c.assets = "SCRATCH"; }},
        GoodCase{{"--lang", "ja"}, [](CommandLine& c) { c.language = shell::Language::Ja; }},
        GoodCase{{"--lang", "en", "--windowed"},
                 [](CommandLine& c) {
                     c.language = shell::Language::En;
                     c.fullscreen = false;
                 }}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

class BadOptions : public ShellTest,
                   public ::testing::WithParamInterface<std::pair<std::vector<std::string>, const char*>> {};

// A rejected command line gives no options, exit code 2, nothing on out, and exactly one line on
// err. That line must contain the text paired with the arguments.
TEST_P(BadOptions, OneLineNamingTheProblemAndExitCodeTwo) {
    const auto& [args, named] = GetParam();
    const shell::ParsedCommandLine parsed = Parse(args);
    EXPECT_FALSE(parsed.options);
    EXPECT_EQ(parsed.exitCode, 2);
    EXPECT_TRUE(parsed.out.empty());
    ASSERT_FALSE(parsed.err.empty());
    // find returns the first newline, so equality with size-1 means that newline is the only one
    // and ends the message. For a 20-character err it must sit at index 19. The ASSERT above keeps
    // size-1 from wrapping on an empty err.
    EXPECT_EQ(parsed.err.find('\n'), parsed.err.size() - 1) << parsed.err;
    EXPECT_NE(parsed.err.find(named), std::string::npos) << parsed.err;
}

using Args = std::vector<std::string>;
// The second item is what the message must quote. For a missing or zero value it is the option
// itself. For a bad value it is the value, e.g. "two". For a clashing pair it is the later option,
// e.g. --windowed after --fullscreen.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadOptions,
    ::testing::Values(std::pair{Args{"--bogus"}, "--bogus"}, std::pair{Args{"level3"}, "level3"},
                      std::pair{Args{"--scale"}, "--scale"}, std::pair{Args{"--scale", "0"}, "--scale"},
                      std::pair{Args{"--scale", "5"}, "5"}, std::pair{Args{"--scale", "two"}, "two"},
                      std::pair{Args{"--filter", "cubic"}, "cubic"},
                      std::pair{Args{"--render-scale", "4"}, "4"}, std::pair{Args{"--render-scale", "0"}, "0"},
                      std::pair{Args{"--render-scale", "fit"}, "fit"}, std::pair{Args{"--lang", "fr"}, "fr"},
                      std::pair{Args{"--lang", "auto"}, "--lang"},
                      std::pair{Args{"--fullscreen", "--windowed"}, "--windowed"},
                      std::pair{Args{"--settings", "a.toml", "--no-settings"}, "--no-settings"},
                      std::pair{Args{"--assets", "/no/such/folder"}, "/no/such/folder"},
                      std::pair{Args{"--fullscreen=maybe"}, "--fullscreen"},
                      std::pair{Args{"--replay", ""}, "--replay needs a FILE, best or last"}),
    [](const auto& info) { return "case" + std::to_string(info.index); });

// WithCommandLine lays the command line over the file's settings. Fields the line sets win. Fields
// it leaves unset keep the file's value, so scale stays 2 and mute stays true.
TEST(CommandLine, ChoicesGoOverTheSettingsOfTheFile) {
    shell::Settings file;
    file.scale = 2;
    file.mute = true;
    CommandLine line;
    line.fullscreen = true;
    line.filter = Filter::Nearest;
    line.language = shell::Language::Ja;
    line.renderScale = 3;
    const shell::Settings run = shell::WithCommandLine(file, line);
    EXPECT_TRUE(run.fullscreen);
    EXPECT_EQ(run.scale, 2);
    EXPECT_EQ(run.filter, Filter::Nearest);
    EXPECT_EQ(run.language, shell::Language::Ja);
    EXPECT_EQ(run.renderScale, 3);
    EXPECT_TRUE(run.mute);
}

// A size asked for on the command line wins over the window sizes the file remembers;
// other options leave them.
TEST(CommandLine, AScaleOrRenderScaleDropsTheRememberedWindowSizes) {
    // Each case sets one option and says whether both remembered window sizes survive. A scale of
    // 2 drops them, and so does a render scale of 3. Fullscreen alone keeps both.
    shell::Settings file;
    file.frontEndWindow = shell::WindowSize{3000, 2250};
    file.playWindow = shell::WindowSize{1716, 2139};
    struct Case {
        std::optional<int> scale, renderScale;
        bool fullscreen;
        bool kept;
    };
    for (const Case& c : {Case{2, {}, false, false}, Case{{}, 3, false, false}, Case{{}, {}, true, true}}) {
        CommandLine line;
        line.scale = c.scale;
        line.renderScale = c.renderScale;
        if (c.fullscreen) line.fullscreen = true;
        const shell::Settings run = shell::WithCommandLine(file, line);
        EXPECT_EQ(run.frontEndWindow.has_value(), c.kept);
        EXPECT_EQ(run.playWindow.has_value(), c.kept);
    }
}

// The program's exit code and everything it wrote to stdout and stderr.
struct Outcome {
    int code;
    std::string out;
    std::string err;
};

class Program : public ShellTest {
protected:
    // The game with no display at all: had it tried to open a window, it would have
    // ended with code 1 and "no display". (SDL keeps what it loaded when it gives up,
    // which leak checking cannot name; the real-SDL tests run without it too.)
    Outcome Game(const std::string& args, const std::string& folder = ".") {
        // Output is captured through files in the scratch folder and read back after the run.
        const std::string out = Path("out.txt"), err = Path("err.txt");
        // The command changes into folder first, so relative paths in args resolve from there. It
        // removes both display variables and forces the x11 driver, so any window the program
        // tries to open fails.
        const std::string command =
            "cd " + folder + " && env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=x11 ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " +
                                    std::string(ZUBARINO_GAME) + " " + args + " >" + out + " 2>" + err;
        // std::system returns a wait status. WEXITSTATUS takes the exit code out of it.
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), Read(out), Read(err)};
    }
};

// --help must exit 0 with nothing on stderr, and its stdout must mention each listed option.
TEST_F(Program, HelpListsTheOptionsWithoutAWindow) {
    const Outcome r = Game("--help");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(r.err.empty()) << r.err;
    for (const char* option : {"--fullscreen", "--windowed", "--scale", "--render-scale", "--filter", "--settings", "--no-settings",
                               "--assets", "--lang", "--version"}) {
        EXPECT_NE(r.out.find(option), std::string::npos) << option;
    }
}

// stdout must be exactly the program name, a space, the project version and one newline.
TEST_F(Program, VersionIsTheProjectsVersion) {
    const Outcome r = Game("--version");
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, std::string("zubarino ") + ZUBARINO_VERSION + "\n");
}

// The built program must answer an out-of-range scale as the parser does: code 2, one line, naming
// --scale.
TEST_F(Program, ABadOptionIsOneLineAndExitCodeTwo) {
    const Outcome r = Game("--scale 7");
    EXPECT_EQ(r.code, 2);
    EXPECT_TRUE(r.out.empty());
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("--scale"), std::string::npos) << r.err;
}

// Exit code 1 comes from the missing display. The complaint about 'mute' shows the settings file
// was read and checked before a window was tried. No config folder appears, because no setting
// changed.
TEST_F(Program, WithoutADisplayItSaysSoAfterReadingTheSettings) {
    Write(Path("bad.toml"), "mute = 3\n");
    const Outcome r = Game("--settings " + Path("bad.toml"));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("'mute'"), std::string::npos) << r.err;
    EXPECT_FALSE(std::filesystem::exists(Path("config"))) << "nothing written without a change";
}

// The game runs inside the scratch folder with a relative --settings name. The error quotes the
// full path under that folder, so the file was looked up from the working directory.
TEST_F(Program, ASettingsFileNamedOnTheCommandLineIsFoundWhereThePlayerIs) {
    std::filesystem::create_directory(Path("pack"));
    Write(Path("mine.toml"), "scale = 0\n");
    const Outcome r = Game("--settings mine.toml --assets pack", Path(""));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find(Path("mine.toml") + ": key 'scale'"), std::string::npos) << r.err;
}

}  // namespace
