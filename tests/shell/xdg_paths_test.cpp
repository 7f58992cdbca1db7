// Where the player's files go: the XDG variables when absolute, else under the home
// folder (HOME when absolute, else the passwd entry's home); the pictures folder from
// the environment, else from user-dirs.dirs as xdg-user-dirs keeps it, else ~/Pictures;
// and the paths of a run, settled absolute at start.
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "shell/player_paths.h"
#include "shell/user_dirs.h"
#include "shell/xdg_paths.h"
#include "shell_fixture.h"

namespace {

TEST(UserDir, ReadsTheFileAsXdgUserDirsWritesAndReadsIt) {
    struct Case {
        const char* text;
        std::optional<std::string> dir;
    };
    const std::string home = "/home/ana";
    for (const Case& c : {
             Case{"XDG_PICTURES_DIR=\"$HOME/Bilder\"\n", "/home/ana/Bilder"},
             Case{"XDG_PICTURES_DIR=\"/srv/pictures/\"\n", "/srv/pictures"},
             Case{"XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Images\"\n"
                  "XDG_VIDEOS_DIR=\"$HOME/Videos\"\n",
                  "/home/ana/Images"},
             Case{"# XDG_PICTURES_DIR=\"$HOME/old\"\n  XDG_PICTURES_DIR = \"$HOME/new\"\n", "/home/ana/new"},
             Case{"XDG_PICTURES_DIR=\"$HOME/My \\\"Best\\\" \\\\ Shots\"", "/home/ana/My \"Best\" \\ Shots"},
             Case{"XDG_PICTURES_DIR=\"/with space/and # hash\" # a comment\n", "/with space/and # hash"},
             Case{"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"$HOME/b\"\n", "/home/ana/b"},
             Case{"XDG_PICTURES_DIR=\"$HOME/a\"\nXDG_PICTURES_DIR=\"relative\"\n", "/home/ana/a"},
             // The home folder itself, as xdg-user-dirs writes a folder it disabled.
             Case{"XDG_PICTURES_DIR=\"$HOME/\"\n", "/home/ana"},
             Case{"XDG_PICTURES_DIR=\"$HOME\"\n", "/home/ana"},
             Case{"", std::nullopt},
             Case{"#XDG_PICTURES_DIR=\"/x\"\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=$HOME/unquoted\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=\"$HOMEWARD/x\"\n", std::nullopt},
             Case{"XDG_PICTURES_DIR=\"~/x\"\n", std::nullopt},
             Case{"XDG_PICTURESQUE_DIR=\"/x\"\nXDG_PICTURES=\"/y\"\n", std::nullopt},
         }) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(shell::UserDir(c.text, "PICTURES", home), c.dir);
    }
    EXPECT_EQ(shell::UserDir("XDG_PICTURES_DIR=\"$HOME/Pics\"", "PICTURES", "/"), "/Pics") << "a home of /";
    EXPECT_EQ(shell::UserDir("XDG_PICTURES_DIR=\"$HOME/Pics\"", "PICTURES", ""), std::nullopt) << "no home known";
}

std::string PasswdHome() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr && entry->pw_dir[0] == '/' ? entry->pw_dir : "";
}

class XdgPaths : public ShellTest {};

// A relative HOME is no home, as relative XDG variables are none: the passwd entry's
// home stands for it.
TEST_F(XdgPaths, ARelativeHomeCountsAsNoneAndThePasswdHomeStands) {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("XDG_PICTURES_DIR", "Pictures", 1);
    const std::string passwdHome = PasswdHome();
    const auto under = [&](const std::string& tail) { return passwdHome.empty() ? "" : passwdHome + tail; };
    for (const char* home : {"relative/home", ""}) {
        SCOPED_TRACE(home);
        setenv("HOME", home, 1);
        EXPECT_EQ(shell::HomeFolder(), passwdHome);
        EXPECT_EQ(shell::ConfigFolder(), under("/.config/zubarino"));
        EXPECT_EQ(shell::DataFolder(), under("/.local/share/zubarino"));
    }
    setenv("HOME", "/home/ana", 1);
    EXPECT_EQ(shell::ConfigFolder(), "/home/ana/.config/zubarino") << "an absolute HOME is the home";
}

// The pictures folder: XDG_PICTURES_DIR in the environment when absolute, else the one
// user-dirs.dirs names (in $XDG_CONFIG_HOME, else ~/.config), else ~/Pictures.
TEST_F(XdgPaths, ThePicturesFolderComesFromTheEnvironmentThenUserDirsThenPictures) {
    struct Case {
        const char* name;
        const char* variable;    // XDG_PICTURES_DIR under the scratch folder, or relative; nullptr: unset
        bool configHome;         // XDG_CONFIG_HOME set (the fixture's), else the default ~/.config
        const char* userDirs;    // the file's text; nullptr: no file
        std::string folder;      // under the scratch folder, the home
    };
    const std::string home = std::getenv("HOME");
    const char* bilder = "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_PICTURES_DIR=\"$HOME/Bilder\"\n";
    for (const Case& c : {
             Case{"the variable wins", "/env-pictures", true, bilder, "/env-pictures/zubarino"},
             Case{"a relative variable counts as none", "env-pictures", true, bilder, "/Bilder/zubarino"},
             Case{"user-dirs.dirs in the config home", nullptr, true, bilder, "/Bilder/zubarino"},
             Case{"user-dirs.dirs in ~/.config", nullptr, false, bilder, "/Bilder/zubarino"},
             Case{"an absolute folder", nullptr, true, "XDG_PICTURES_DIR=\"/elsewhere\"\n", "/elsewhere/zubarino"},
             Case{"the home itself", nullptr, true, "XDG_PICTURES_DIR=\"$HOME/\"\n", "/zubarino"},
             Case{"no pictures line", nullptr, true, "XDG_MUSIC_DIR=\"$HOME/Musik\"\n", "/Pictures/zubarino"},
             Case{"no file", nullptr, true, nullptr, "/Pictures/zubarino"},
         }) {
        SCOPED_TRACE(c.name);
        const std::string config = c.configHome ? Path("config") : Path(".config");
        if (c.configHome) {
            setenv("XDG_CONFIG_HOME", config.c_str(), 1);
        } else {
            unsetenv("XDG_CONFIG_HOME");
        }
        if (c.variable == nullptr) {
            unsetenv("XDG_PICTURES_DIR");
        } else {
            setenv("XDG_PICTURES_DIR", (c.variable[0] == '/' ? home + c.variable : c.variable).c_str(), 1);
        }
        std::filesystem::create_directories(config);
        std::filesystem::remove(config + "/user-dirs.dirs");
        if (c.userDirs != nullptr) Write(config + "/user-dirs.dirs", c.userDirs);
        const std::string expected = c.folder.rfind("/elsewhere", 0) == 0 ? c.folder : home + c.folder;
        EXPECT_EQ(shell::PicturesFolder(), expected);
    }
}

// Every file of a run is settled absolute at start, whatever HOME and the command
// line's settings file are relative to.
TEST_F(XdgPaths, APlayersPathsAreSettledAbsolute) {
    unsetenv("XDG_CONFIG_HOME");
    unsetenv("XDG_DATA_HOME");
    setenv("HOME", "relative/home", 1);
    shell::CommandLine line;
    line.settingsFile = "mine.toml";
    std::string why;
    const std::optional<shell::PlayerPaths> paths = shell::SettlePlayerPaths(line, &why);
    ASSERT_TRUE(paths) << why;
    EXPECT_EQ(paths->settings, (std::filesystem::current_path() / "mine.toml").string());
    for (const std::string& path : {paths->scores, paths->pictures}) {
        EXPECT_TRUE(path.empty() || path[0] == '/') << path;
    }
    EXPECT_EQ(paths->scores.empty(), PasswdHome().empty());
    line.noSettings = true;
    EXPECT_EQ(shell::SettlePlayerPaths(line, &why)->settings, "") << "--no-settings: no file at all";
}

// A replay named on the command line is the file where the player is, as a friend's
// file sent to them lies there; "best" and "last" name the replays folder's.
TEST_F(XdgPaths, AReplayNamedOnTheCommandLineIsTakenFromWhereThePlayerIs) {
    shell::CommandLine line;
    std::string why;
    for (const auto& [given, settled] :
         std::vector<std::pair<std::string, std::string>>{{"", ""},
                                                          {"best", "best"},
                                                          {"last", "last"},
                                                          {"mygame.zubreplay", (std::filesystem::current_path() / "mygame.zubreplay").string()},
                                                          {"../a b.zubreplay", (std::filesystem::current_path() / "../a b.zubreplay").string()},
                                                          {"/abs/x.zubreplay", "/abs/x.zubreplay"}}) {
        line.replay = given;
        const std::optional<shell::PlayerPaths> paths = shell::SettlePlayerPaths(line, &why);
        ASSERT_TRUE(paths) << why;
        EXPECT_EQ(paths->replay, settled) << given;
    }
}

}  // namespace
