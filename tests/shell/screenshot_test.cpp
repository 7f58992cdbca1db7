// The screenshot's file name and its saving in a folder that cannot be looked into:
// what the file system says is a reason given back, never an exception.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "shell/screenshot.h"
#include "support/scratch_dir.h"

namespace {

constexpr std::time_t kWhen = 1800000000;

// Any entry takes a name, also a symbolic link that leads nowhere or to itself (which
// cannot be looked through).
TEST(ScreenshotName, AnyEntryTakesItsNameEvenALinkThatLeadsNowhere) {
    const ScratchDir dir("screenshot-name");
    const std::string first = shell::ScreenshotName(dir.path(), kWhen);
    ASSERT_EQ(first.substr(0, 9), "zubarino-");
    const std::string base = first.substr(0, first.size() - 4);
    ASSERT_EQ(symlink(first.c_str(), (dir / first).c_str()), 0) << "a link to itself";
    EXPECT_EQ(shell::ScreenshotName(dir.path(), kWhen), base + "-2.png");
    ASSERT_EQ(symlink("nowhere", (dir / (base + "-2.png")).c_str()), 0);
    EXPECT_EQ(shell::ScreenshotName(dir.path(), kWhen), base + "-3.png");
}

// A folder whose files' paths are too long to be looked at (as a folder that may not be
// searched, which cannot be made for root): the save fails with the reason, and
// nothing is thrown.
TEST(SaveScreenshot, AFolderWhoseFilesCannotBeLookedAtIsAReasonNotAnException) {
    const ScratchDir dir("screenshot-long");
    std::string folder = dir.path();
    while (folder.size() < 4080) {
        const size_t length = std::clamp<size_t>(4080 - folder.size() - 1, 1, 200);
        folder += '/';
        folder.append(length, 'd');
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    ASSERT_FALSE(error) << error.message();
    std::string why;
    std::string saved = "not called";
    EXPECT_NO_THROW(saved = shell::SaveScreenshot(Surface(4, 3, 0xFF102030u), folder, kWhen, &why));
    EXPECT_EQ(saved, "");
    EXPECT_NE(why.find("too long"), std::string::npos) << why;
}

}  // namespace
