// The XDG places: an absolute path in the variable wins, else the folder under the home
// folder; a relative path, in the variables or in HOME, counts as none.
#include "shell/xdg_paths.h"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <vector>

#include "shell/atomic_file.h"
#include "shell/user_dirs.h"

namespace shell {
namespace {

constexpr size_t kMaxUserDirsBytes = 64 * 1024;

bool Absolute(const char* path) {
    return path != nullptr && path[0] == '/';
}

// The home of the user's passwd entry, when it is absolute; a larger buffer while the
// entry does not fit.
std::string PasswdHome() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : 4096);
    passwd entry{};
    passwd* found = nullptr;
    int error = 0;
    while ((error = getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found)) == ERANGE &&
           buffer.size() < (size_t{1} << 20)) {
        buffer.resize(buffer.size() * 2);
    }
    if (error != 0 || found == nullptr) return "";
    return Absolute(found->pw_dir) ? found->pw_dir : "";
}

// The base folder a variable names, else the folder under home.
std::string Base(const char* variable, const char* underHome) {
    const char* set = std::getenv(variable);
    if (Absolute(set)) return set;
    const std::string home = HomeFolder();
    return home.empty() ? "" : home + "/" + underHome;
}

std::string Ours(const std::string& base) {
    return base.empty() ? "" : base + "/zubarino";
}

}  // namespace

std::string HomeFolder() {
    const char* home = std::getenv("HOME");
    return Absolute(home) ? home : PasswdHome();
}

std::string ConfigFolder() {
    return Ours(Base("XDG_CONFIG_HOME", ".config"));
}

std::string DataFolder() {
    return Ours(Base("XDG_DATA_HOME", ".local/share"));
}

std::string PicturesFolder() {
    const char* set = std::getenv("XDG_PICTURES_DIR");
    if (Absolute(set)) return Ours(set);
    const std::string home = HomeFolder();
    const std::string config = Base("XDG_CONFIG_HOME", ".config");
    if (!config.empty()) {
        const FileRead read = ReadPlayerFile(config + "/user-dirs.dirs", kMaxUserDirsBytes);
        if (read.status == FileRead::Status::Read) {
            if (auto dir = UserDir(read.bytes, "PICTURES", home)) return Ours(*dir);
        }
    }
    return home.empty() ? "" : home + "/Pictures/zubarino";
}

}  // namespace shell
