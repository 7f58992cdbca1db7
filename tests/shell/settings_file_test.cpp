// The settings file: its place, a first start without it, a bad key left alone until
// the player changes a setting, hostile things in its place, and writes killed at any
// moment.
#include "shell_fixture.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>

#include "shell/settings_file.h"

namespace {

using shell::Settings;
using shell::SettingsFile;

class SettingsFileTest : public ShellTest {};

TEST_F(SettingsFileTest, LivesInTheXdgConfigFolderOrUnderHome) {
    EXPECT_EQ(shell::DefaultSettingsPath(), Path("config") + "/zubarino/settings.toml");
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(shell::DefaultSettingsPath(), Path(".config") + "/zubarino/settings.toml");
    setenv("XDG_CONFIG_HOME", "relative/is/ignored", 1);
    EXPECT_EQ(shell::DefaultSettingsPath(), Path(".config") + "/zubarino/settings.toml");
}

TEST_F(SettingsFileTest, AFirstStartIsQuietAndTheFirstChangeMakesTheFile) {
    const std::string path = shell::DefaultSettingsPath();
    SettingsFile file(path, report);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(file.Current() == Settings{});
    EXPECT_FALSE(std::filesystem::exists(path)) << "nothing is written before a change";
    std::string why;
    ASSERT_TRUE(file.Change([](Settings& s) { s.musicVolume = 40; }, &why)) << why;
    Settings expected;
    expected.musicVolume = 40;
    EXPECT_TRUE(SettingsFile(path, report).Current() == expected);
    EXPECT_TRUE(lines.empty());
}

TEST_F(SettingsFileTest, ABadKeyIsReportedOnceAndTheFileIsLeftAloneUntilAChange) {
    const std::string path = Path("settings.toml");
    const std::string original = "# mine\nscale = 9\nmute = true\nfilter = \"nearest\"\n";
    Write(path, original);
    SettingsFile file(path, report);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos);
    EXPECT_NE(lines[0].find("'scale'"), std::string::npos);
    EXPECT_EQ(file.Current().scale, 1);
    EXPECT_TRUE(file.Current().mute);
    EXPECT_EQ(Read(path), original);

    std::string why;
    ASSERT_TRUE(file.Change([](Settings& s) { s.effectsVolume = 70; }, &why)) << why;
    lines.clear();
    const SettingsFile again(path, report);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(again.Current().scale, 1);
    EXPECT_TRUE(again.Current().mute);
    EXPECT_EQ(again.Current().filter, platform::options::Filter::Nearest);
    EXPECT_EQ(again.Current().effectsVolume, 70);
}

TEST_F(SettingsFileTest, NoPathMeansNothingIsReadOrWritten) {
    SettingsFile file("", report);
    std::string why;
    EXPECT_TRUE(file.Change([](Settings& s) { s.mute = true; }, &why));
    EXPECT_TRUE(file.Current().mute);
    EXPECT_TRUE(std::filesystem::is_empty(Path("")));
}

struct HostileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* said;
};

class HostileFile : public SettingsFileTest, public ::testing::WithParamInterface<HostileCase> {};

TEST_P(HostileFile, GivesTheDefaultsAtOnceWithOneLine) {
    const std::string path = Path("settings.toml");
    GetParam().make(path);
    const auto start = std::chrono::steady_clock::now();
    const SettingsFile file(path, report);
    // A generous bound: the failure it catches is a wait for a pipe's writer, forever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(file.Current() == Settings{});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().said), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    ::testing::Values(
        HostileCase{"Huge",
                    [](const std::string& path) {
                        std::ofstream{path};
                        ASSERT_EQ(truncate(path.c_str(), 100ll << 20), 0);
                    },
                    "too large"},
        HostileCase{"RandomBytes",
                    [](const std::string& path) {
                        std::mt19937 random(7);
                        std::string bytes(64 * 1024, '\0');
                        for (char& c : bytes) c = static_cast<char>(random());
                        std::ofstream(path, std::ios::binary) << bytes;
                    },
                    "not a TOML file"},
        HostileCase{"SymlinkLoop",
                    [](const std::string& path) {
                        ASSERT_EQ(symlink((path + ".other").c_str(), path.c_str()), 0);
                        ASSERT_EQ(symlink(path.c_str(), (path + ".other").c_str()), 0);
                    },
                    "loop"},
        HostileCase{"NamedPipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                    "not a regular file"},
        HostileCase{"Directory",
                    [](const std::string& path) { ASSERT_TRUE(std::filesystem::create_directory(path)); },
                    "is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

// Two settings that differ in every key, and an unknown key long enough that a write
// takes a while.
Settings Loud() {
    Settings s;
    s.musicVolume = 90;
    s.effectsVolume = 80;
    return s;
}
Settings Quiet() {
    Settings s;
    s.musicVolume = 10;
    s.effectsVolume = 20;
    s.mute = true;
    s.fullscreen = true;
    return s;
}

// Each round a child writes the settings over and over and dies in the middle: either
// the file size limit stops it at a random byte of its first write (SIGXFSZ), or, when
// the limit lies beyond the file, a SIGKILL comes at a random moment.
TEST_F(SettingsFileTest, AWriteKilledAtAnyMomentLeavesTheOldFileOrTheNewOne) {
    const std::string path = Path("settings.toml");
    const std::string padding(256 * 1024, 'x');
    Write(path, "padding = \"" + padding + "\"\n");
    const size_t size = Read(path).size() + 2048;
    std::mt19937 random(11);
    int cutByLimit = 0;
    for (int round = 0; round < 60; ++round) {
        const rlim_t limit = random() % (size * 3 / 2);
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            const rlimit noCore{0, 0}, fileSize{limit, limit};
            setrlimit(RLIMIT_CORE, &noCore);
            setrlimit(RLIMIT_FSIZE, &fileSize);
            alarm(20);  // a child the limit should have stopped ends all the same
            SettingsFile file(path, [](const std::string&) {});
            for (int i = 0;; ++i) {
                std::string why;
                file.Change([i](Settings& s) { s = i % 2 ? Quiet() : Loud(); }, &why);
            }
        }
        const bool cut = limit < size;
        if (!cut) {
            usleep(static_cast<useconds_t>(random() % 20000));
            kill(child, SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
        EXPECT_EQ(WTERMSIG(status), cut ? SIGXFSZ : SIGKILL) << "round " << round;
        cutByLimit += cut;
        const SettingsFile file(path, report);
        ASSERT_TRUE(lines.empty()) << "round " << round << ": " << lines.front();
        const Settings& s = file.Current();
        EXPECT_TRUE(s == Settings{} || s == Loud() || s == Quiet()) << "round " << round;
        ASSERT_NE(Read(path).find(padding), std::string::npos) << "round " << round;
    }
    EXPECT_GT(cutByLimit, 10);
}

}  // namespace
