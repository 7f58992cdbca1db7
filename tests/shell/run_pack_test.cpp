// Where the game finds its packs: beside the installed program when they are there,
// else in the build folder above it; and the language a setting gives.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "shell/run_pack.h"
#include "support/scratch_dir.h"

namespace {

void MakePack(const std::filesystem::path& folder) {
    for (const char* part : {"gra", "BMP", "b", "sound"}) std::filesystem::create_directories(folder / part);
}

TEST(PacksFolder, InstalledPacksBesideTheProgramWinOverTheBuildFolder) {
    const ScratchDir scratch("packs-folder");
    const std::filesystem::path root = scratch.path();
    const std::filesystem::path games = root / "usr/games";
    std::filesystem::create_directories(games);
    // Nothing installed: the folder above the program (a build folder's src/ is below it).
    EXPECT_EQ(shell::PacksFolder(games, "../share/games/zubarino"), root / "usr");
    // Only the English pack installed still counts as the installed packs.
    MakePack(root / "usr/share/games/zubarino/assets-en");
    EXPECT_EQ(shell::PacksFolder(games, "../share/games/zubarino"), root / "usr/share/games/zubarino");
    // A folder of that name without a whole pack in it does not.
    EXPECT_EQ(shell::PacksFolder(games, "../share/elsewhere"), root / "usr");
}

TEST(RunLanguage, NamedLanguagesStandAndAutoReadsTheLocale) {
    EXPECT_EQ(shell::RunLanguage(shell::Language::Ja), Language::Japanese);
    EXPECT_EQ(shell::RunLanguage(shell::Language::En), Language::English);
    const char* saved = std::getenv("LC_ALL");
    const std::string keep = saved ? saved : "";
    setenv("LC_ALL", "ja_JP.UTF-8", 1);
    EXPECT_EQ(shell::RunLanguage(shell::Language::Auto), Language::Japanese);
    setenv("LC_ALL", "de_DE.UTF-8", 1);
    EXPECT_EQ(shell::RunLanguage(shell::Language::Auto), Language::English);
    if (saved) {
        setenv("LC_ALL", keep.c_str(), 1);
    } else {
        unsetenv("LC_ALL");
    }
}

}  // namespace
