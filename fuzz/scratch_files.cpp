// The fuzz targets' temporary folder: made once with mkdtemp, removed at exit.
#include "scratch_files.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace {

// Held for the whole run, so the exit handler still finds it.
const std::string* g_folder = nullptr;

void RemoveFolder() { std::filesystem::remove_all(*g_folder); }

}  // namespace

const std::string& ScratchFolder() {
    if (!g_folder) {
        std::string pattern = (std::filesystem::temp_directory_path() / "zubarino-fuzz-XXXXXX").string();
        if (!mkdtemp(pattern.data())) std::abort();
        g_folder = new std::string(pattern + "/");
        std::atexit(RemoveFolder);
    }
    return *g_folder;
}

std::string WriteScratchFile(const std::string& name, const void* data, size_t size) {
    const std::string path = ScratchFolder() + name;
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    if (!file) std::abort();
    return path;
}
