// What saving a setting costs the thread that changes it (the window's, between two
// frames), against what writing the settings file takes on the thread that writes it:
// a window dragged to a new size changes the remembered size at every step.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "shell/atomic_file.h"
#include "shell/settings.h"
#include "shell/settings_file.h"

namespace {

// A folder of the benchmark's own, removed at the end.
struct Folder {
    std::string path;
    Folder() {
        std::string pattern = (std::filesystem::temp_directory_path() / "zubarino-bench-XXXXXX").string();
        path = mkdtemp(pattern.data());
    }
    ~Folder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
};

// The window thread's part of one drag step: the new size, handed to the writer.
void BM_ChangeWindowSize(benchmark::State& state) {
    const Folder folder;
    shell::SettingsFile file(folder.path + "/settings.toml", [](const std::string&) {});
    int width = 640;
    for (auto _ : state) {
        width = width == 1280 ? 640 : width + 1;
        file.Change([width](shell::Settings& s) { s.frontEndWindow = shell::WindowSize{width, 480}; });
    }
    file.Flush();
}
BENCHMARK(BM_ChangeWindowSize)->Unit(benchmark::kMicrosecond);

// One write of the file as the writer makes it: read, merge, write beside, fsync, rename.
void BM_WriteSettingsFile(benchmark::State& state) {
    const Folder folder;
    const std::string path = folder.path + "/settings.toml";
    shell::Settings settings;
    int width = 640;
    for (auto _ : state) {
        settings.frontEndWindow = shell::WindowSize{++width, 480};
        std::string why;
        if (!shell::WriteFileAtomically(path, shell::SettingsText(settings, toml::table{}), &why)) {
            state.SkipWithError(why.c_str());
            break;
        }
    }
}
BENCHMARK(BM_WriteSettingsFile)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
