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
#include <regex>

#include <toml++/toml.h>

#include "shell/atomic_file.h"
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
    file.Change([](Settings& s) { s.musicVolume = 40; });
    ASSERT_TRUE(file.Flush(&why)) << why;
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
    file.Change([](Settings& s) { s.effectsVolume = 70; });
    ASSERT_TRUE(file.Flush(&why)) << why;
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
    file.Change([](Settings& s) { s.mute = true; });
    EXPECT_TRUE(file.Flush(&why));
    EXPECT_TRUE(file.Current().mute);
    EXPECT_TRUE(std::filesystem::is_empty(Path("")));
}

// Inline tables and arrays of them are plain values: saved again and again, they stay
// where they were and the file stays readable.
TEST_F(SettingsFileTest, InlineTablesStayPlainValuesOverManySaves) {
    const std::string path = Path("settings.toml");
    Write(path,
          "music_volume = 40\nwindow_pos = { x = 10, y = 20 }\nmarks = [{ a = 1 }, { a = 2 }]\n"
          "[keys]\nthrow = \"Z\"\nextra = { on = true }\n[mine]\nnote = \"kept\"\n");
    for (int run = 0; run < 3; ++run) {
        SettingsFile file(path, report);
        ASSERT_TRUE(lines.empty()) << "run " << run << ": " << lines.front();
        file.Change([](Settings& s) { s.mute = !s.mute; });
        std::string why;
        ASSERT_TRUE(file.Flush(&why)) << why;
    }
    const SettingsFile again(path, report);
    EXPECT_TRUE(lines.empty()) << lines.front();
    EXPECT_EQ(again.Current().musicVolume, 40);
    EXPECT_TRUE(again.Current().mute);
    EXPECT_EQ(again.Current().keys[static_cast<size_t>(shell::Action::Throw)], static_cast<WPARAM>('Z'));
    const toml::table document = toml::parse(Read(path));
    EXPECT_EQ(document["window_pos"]["x"].value<int64_t>(), 10);
    EXPECT_EQ(document["window_pos"]["y"].value<int64_t>(), 20);
    EXPECT_EQ(document["marks"][1]["a"].value<int64_t>(), 2);
    EXPECT_EQ(document["keys"]["extra"]["on"].value<bool>(), true);
    EXPECT_EQ(document["mine"]["note"].value<std::string>(), "kept");
    EXPECT_FALSE(document["keys"]["window_pos"]) << Read(path);
}

// A file that could not be read as settings is moved aside before the first save over
// it, next to the copies moved aside before, with one line; the run's settings follow.
TEST_F(SettingsFileTest, AFileThatDidNotParseIsMovedAsideBeforeTheFirstSave) {
    const std::string path = Path("settings.toml");
    const std::string mine = "music_volume = 40\nlanguage = \"en\n";
    Write(path, mine);
    Write(path + ".bad", "older");
    SettingsFile file(path, report);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a TOML file"), std::string::npos) << lines[0];
    EXPECT_EQ(Read(path), mine) << "reading changes nothing";
    lines.clear();
    file.Change([](Settings& s) { s.mute = true; });
    std::string why;
    ASSERT_TRUE(file.Flush(&why)) << why;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("moved aside to " + path + ".bad-2"), std::string::npos) << lines[0];
    EXPECT_EQ(Read(path + ".bad"), "older");
    EXPECT_EQ(Read(path + ".bad-2"), mine);
    Settings expected;
    expected.mute = true;
    EXPECT_TRUE(SettingsFile(path, report).Current() == expected);
}

// Two games at once, and the player's own edit while one runs: each save changes only
// the keys its run changed, in the file as it is then.
TEST_F(SettingsFileTest, SavesKeepWhatOtherGamesAndHandEditsWroteMeanwhile) {
    const std::string path = Path("settings.toml");
    Write(path, "music_volume = 40\n");
    SettingsFile first(path, report);
    SettingsFile second(path, report);
    std::string why;
    first.Change([](Settings& s) { s.musicVolume = 70; });
    ASSERT_TRUE(first.Flush(&why)) << why;
    second.Change([](Settings& s) { s.mute = true; });
    ASSERT_TRUE(second.Flush(&why)) << why;
    Settings both;
    both.musicVolume = 70;
    both.mute = true;
    EXPECT_TRUE(SettingsFile(path, report).Current() == both);

    Write(path, "mine = \"by hand\"\n" + Read(path));
    Write(path, std::regex_replace(Read(path), std::regex("filter = \"linear\""), "filter = \"nearest\""));
    first.Change([](Settings& s) { s.effectsVolume = 20; });
    ASSERT_TRUE(first.Flush(&why)) << why;
    const SettingsFile after(path, report);
    EXPECT_EQ(after.Current().filter, platform::options::Filter::Nearest);
    EXPECT_TRUE(after.Current().mute);
    EXPECT_EQ(after.Current().musicVolume, 70);
    EXPECT_EQ(after.Current().effectsVolume, 20);
    EXPECT_EQ(toml::parse(Read(path))["mine"].value<std::string>(), "by hand");
    EXPECT_TRUE(lines.empty()) << lines.front();
}

struct MergeCase {
    const char* name;
    std::function<void(Settings&)> change;
};

class MergedKey : public SettingsFileTest, public ::testing::WithParamInterface<MergeCase> {};

// A key the run changed is saved, and what another game saved meanwhile stays.
TEST_P(MergedKey, IsSavedBesideAnotherGamesChange) {
    const std::string path = Path("settings.toml");
    SettingsFile run(path, report);
    SettingsFile other(path, report);
    std::string why;
    other.Change([](Settings& s) { s.musicVolume = 30; });
    ASSERT_TRUE(other.Flush(&why)) << why;
    run.Change(GetParam().change);
    ASSERT_TRUE(run.Flush(&why)) << why;
    Settings expected;
    GetParam().change(expected);
    expected.musicVolume = 30;
    EXPECT_TRUE(SettingsFile(path, report).Current() == expected) << Read(path);
    EXPECT_TRUE(lines.empty()) << lines.front();
}

INSTANTIATE_TEST_SUITE_P(
    PadKeys, MergedKey,
    ::testing::Values(
        MergeCase{"PadButton", [](Settings& s) { s.padButtons[4] = platform::options::PadButton::X; }},
        MergeCase{"PadStick", [](Settings& s) { s.padStick = platform::options::PadStick::Off; }},
        MergeCase{"PadMappings",
                  [](Settings& s) { s.padMappings = {"0300000000f000000300000000010000,Old Stick,a:b2,start:b9,"}; }}),
    [](const auto& info) { return std::string(info.param.name); });

// A settings file kept elsewhere behind a link (a dotfiles repository) is written where
// the link points, with its own mode; the link stays a link.
TEST_F(SettingsFileTest, ALinkedFileIsWrittenThroughTheLinkWithItsMode) {
    const std::string target = Path("dotfiles/zubarino.toml");
    std::filesystem::create_directories(Path("dotfiles"));
    Write(target, "music_volume = 40\n");
    ASSERT_EQ(chmod(target.c_str(), 0640), 0);
    std::filesystem::create_directories(Path("config"));
    const std::string path = Path("config/settings.toml");
    ASSERT_EQ(symlink("../dotfiles/zubarino.toml", path.c_str()), 0);
    SettingsFile file(path, report);
    file.Change([](Settings& s) { s.mute = true; });
    std::string why;
    ASSERT_TRUE(file.Flush(&why)) << why;
    EXPECT_TRUE(std::filesystem::is_symlink(path));
    const SettingsFile target_(target, report);
    EXPECT_TRUE(target_.Current().mute);
    EXPECT_EQ(target_.Current().musicVolume, 40);
    struct stat info {};
    ASSERT_EQ(stat(target.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0640u);
    EXPECT_EQ(std::filesystem::directory_iterator(Path("dotfiles"))->path(), target) << "nothing left beside it";
}

// A change is made at once and written by another thread: while another game holds the
// file's lock, the change still returns, and it reaches the file once the lock is free.
TEST_F(SettingsFileTest, AChangeNeverWaitsForTheFile) {
    const std::string path = Path("settings.toml");
    Write(path, "music_volume = 40\n");
    SettingsFile file(path, report);
    {
        const shell::FileLock otherGame(path);
        file.Change([](Settings& s) { s.mute = true; });
        EXPECT_TRUE(file.Current().mute);
        EXPECT_EQ(Read(path), "music_volume = 40\n") << "not written while the lock is held";
    }
    std::string why;
    ASSERT_TRUE(file.Flush(&why)) << why;
    EXPECT_TRUE(SettingsFile(path, report).Current().mute);
}

// A file the system will not read to the run (no permission) is left as it is: the
// run plays with the defaults, and its changes hold for the run only.
TEST_F(SettingsFileTest, AFileThatCannotBeReadIsLeftAsItIs) {
    const std::string path = Path("settings.toml");
    Write(path, "music_volume = 40\n");
    ASSERT_EQ(chmod(path.c_str(), 0), 0);
    EXPECT_EXIT(
        {
            DropFileCapabilities();
            std::vector<std::string> said;
            SettingsFile file(path, [&said](const std::string& line) { said.push_back(line); });
            file.Change([](Settings& s) { s.mute = true; });
            std::string why;
            const bool saved = file.Flush(&why);
            for (const std::string& line : said) std::fprintf(stderr, "%s\n", line.c_str());
            std::exit(!saved && file.Current().mute && said.size() == 2 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "cannot be read \\(Permission denied\\).*\n.*not saved.*left as it is");
    ASSERT_EQ(chmod(path.c_str(), 0600), 0);
    EXPECT_EQ(Read(path), "music_volume = 40\n");
    EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
}

struct HostileCase {
    const char* name;
    std::function<void(const std::string& path)> make;
    const char* said;
    bool regular;  // a regular file: moved aside at the first change; anything else never is
};

class HostileFile : public SettingsFileTest, public ::testing::WithParamInterface<HostileCase> {};

bool IsRegular(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(std::filesystem::symlink_status(path, ec));
}

// A folder, a device or a pipe named as the settings file (--settings Documents) is never
// moved or written: the run's settings, changes included, stay in memory.
TEST_P(HostileFile, GivesTheDefaultsAtOnceWithOneLine) {
    const std::string path = Path("settings.toml");
    GetParam().make(path);
    const auto start = std::chrono::steady_clock::now();
    SettingsFile file(path, report);
    // A generous bound: the failure it catches is a wait for a pipe's writer, forever.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(5));
    EXPECT_TRUE(file.Current() == Settings{});
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find(path), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find(GetParam().said), std::string::npos) << lines[0];
    EXPECT_EQ(lines[0].find('\n'), std::string::npos);
    file.Change([](Settings& s) { s.mute = true; });
    file.Flush();
    EXPECT_TRUE(file.Current().mute) << "the change holds for the run";
    EXPECT_EQ(std::filesystem::exists(path + ".bad"), GetParam().regular);
    if (!GetParam().regular) {
        EXPECT_EQ(lines.size(), 1u) << "nothing more is said, nothing is written";
        EXPECT_FALSE(IsRegular(path));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HostileFile,
    ::testing::Values(
        HostileCase{"Huge",
                    [](const std::string& path) {
                        std::ofstream{path};
                        ASSERT_EQ(truncate(path.c_str(), 100ll << 20), 0);
                    },
                    "too large", true},
        HostileCase{"RandomBytes",
                    [](const std::string& path) {
                        std::mt19937 random(7);
                        std::string bytes(64 * 1024, '\0');
                        for (char& c : bytes) c = static_cast<char>(random());
                        std::ofstream(path, std::ios::binary) << bytes;
                    },
                    "not a TOML file", true},
        HostileCase{"SymlinkLoop",
                    [](const std::string& path) {
                        ASSERT_EQ(symlink((path + ".other").c_str(), path.c_str()), 0);
                        ASSERT_EQ(symlink(path.c_str(), (path + ".other").c_str()), 0);
                    },
                    "loop", false},
        HostileCase{"NamedPipe", [](const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0); },
                    "not a regular file", false},
        HostileCase{"Directory",
                    [](const std::string& path) {
                        ASSERT_TRUE(std::filesystem::create_directory(path));
                        std::ofstream(path + "/a player's letter.txt") << "kept";
                    },
                    "is a directory", false}),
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
                file.Change([i](Settings& s) { s = i % 2 ? Quiet() : Loud(); });
                file.Flush();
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

namespace {

// What a write killed before its rename left (its process gone) is cleared at start;
// another running game's write in progress, and every other file, is left alone.
TEST_F(SettingsFileTest, WritesOfGamesThatNoLongerRunAreClearedAtStart) {
    const std::string path = Path("settings.toml");
    Write(path, "music_volume = 40\n");
    long pidMax = 0;
    std::ifstream("/proc/sys/kernel/pid_max") >> pidMax;
    ASSERT_GT(pidMax, 0);
    const std::string gone = path + ".new-" + std::to_string(pidMax + 1) + "-0";  // no process has that number
    const std::vector<std::string> kept = {path + ".new-" + std::to_string(getpid()) + "-7", path + ".new-abc",
                                           path + ".new--1-0", Path("other.toml.new-" + std::to_string(pidMax + 1) + "-0"),
                                           path + ".bad"};
    Write(gone, "half a file");
    for (const std::string& file : kept) Write(file, "not ours to clear");
    const SettingsFile file(path, report);
    EXPECT_FALSE(std::filesystem::exists(gone));
    for (const std::string& other : kept) EXPECT_TRUE(std::filesystem::exists(other)) << other;
    EXPECT_EQ(file.Current().musicVolume, 40);
    EXPECT_TRUE(lines.empty());
}

// A save that fails is said once, not at every change, until one succeeds again.
TEST_F(SettingsFileTest, AFailingSaveIsSaidOnceUntilOneSucceeds) {
    const std::string blocker = Path("blocker");
    Write(blocker, "a file where the settings' folder should be");
    SettingsFile file(blocker + "/settings.toml", report);
    const auto notSaved = [this] {
        return std::count_if(lines.begin(), lines.end(),
                             [](const std::string& line) { return line.find("not saved") != std::string::npos; });
    };
    for (int volume : {10, 20, 30}) {
        file.Change([volume](Settings& s) { s.musicVolume = volume; });
        EXPECT_FALSE(file.Flush());
    }
    EXPECT_EQ(notSaved(), 1) << ::testing::PrintToString(lines);
    ASSERT_TRUE(std::filesystem::remove(blocker));
    file.Change([](Settings& s) { s.musicVolume = 40; });
    EXPECT_TRUE(file.Flush());
    EXPECT_NE(Read(blocker + "/settings.toml").find("music_volume = 40"), std::string::npos);
    std::filesystem::remove_all(blocker);
    Write(blocker, "in the way again");
    file.Change([](Settings& s) { s.musicVolume = 50; });
    EXPECT_FALSE(file.Flush());
    EXPECT_EQ(notSaved(), 2) << "said again after a save succeeded";
}

}  // namespace
