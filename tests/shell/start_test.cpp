// The real program started in a working folder that was removed before it started: it
// says so in one line and plays from the pack beside the program, or, with none there,
// ends with code 1 and says what to do; it never aborts. Without a display it then ends
// with its "no display" line and code 1.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "support/command_run.h"
#include "support/scratch_dir.h"

namespace {

TEST(Start, AWorkingFolderRemovedBeforeStartIsOneLineAndNoAbort) {
    struct Case {
        const char* name;
        bool packBesideTheProgram;
        const char* said;
    };
    for (const Case& c : {Case{"a pack beside the program", true, "playing from the installed pack"},
                          Case{"no pack beside the program", false, "no pack beside the program"}}) {
        SCOPED_TRACE(c.name);
        const ScratchDir dir("start-gone");
        // A copy of the program in bin/: its packs are looked for in the folder above.
        std::filesystem::create_directory(dir / "bin");
        std::filesystem::copy_file(ZUBARINO_GAME, dir / "bin/zubarino");
        std::filesystem::permissions(dir / "bin/zubarino", std::filesystem::perms::owner_exec,
                                     std::filesystem::perm_options::add);
        if (c.packBesideTheProgram) {
            for (const char* part : {"gra", "BMP", "b", "sound"}) {
                std::filesystem::create_directories(dir / (std::string("assets/") + part));
            }
        }
        const std::string gone = dir / "gone";
        std::filesystem::create_directory(gone);
        const std::string run = "exec env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER XDG_CONFIG_HOME=" +
                                (dir / "config") + " XDG_DATA_HOME=" + (dir / "data") +
                                " ASAN_OPTIONS=detect_leaks=0:abort_on_error=1 " + (dir / "bin/zubarino") + " --lang ja";
        const CommandResult r = RunCommand("cd " + gone + " && rmdir " + gone + " && " + run, dir.path());
        EXPECT_EQ(r.code, 1) << r.err;
        EXPECT_NE(r.err.find("the working folder is gone"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find(c.said), std::string::npos) << r.err;
        EXPECT_EQ(r.err.find("no display") != std::string::npos, c.packBesideTheProgram) << r.err;
        EXPECT_EQ(r.err.find("terminate"), std::string::npos) << r.err;
    }
}

}  // namespace
