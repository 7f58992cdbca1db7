// The XDG base folders: an absolute path in the variable wins, else the folder under HOME.
#include "shell/xdg_paths.h"

#include <cstdlib>

namespace shell {
namespace {

std::string Folder(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    if (set != nullptr && set[0] == '/') return std::string(set) + "/zubarino";
    const char* home = std::getenv("HOME");
    if (home == nullptr || home[0] == '\0') return "";
    return std::string(home) + "/" + underHome + "/zubarino";
}

}  // namespace

std::string ConfigFolder() {
    return Folder("XDG_CONFIG_HOME", ".config");
}

std::string DataFolder() {
    return Folder("XDG_DATA_HOME", ".local/share");
}

std::string PicturesFolder() {
    return Folder("XDG_PICTURES_DIR", "Pictures");
}

}  // namespace shell
