// Screenshots written with the platform's PNG writer into a folder of their own.
#include "shell/screenshot.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/image/image.h"

namespace shell {
namespace {

// Any entry takes a name, a dangling or looping symbolic link too; a name that cannot be
// looked at (a folder that may not be searched) stands, and writing it says why.
bool Taken(const std::string& path) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::symlink_status(path, error);
    return std::filesystem::status_known(status) && status.type() != std::filesystem::file_type::not_found;
}

}  // namespace

std::string ScreenshotName(const std::string& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    const std::string base = std::string("zubarino-") + stamp;
    std::string name = base + ".png";
    for (int n = 2; Taken(folder + "/" + name); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

std::string SaveScreenshot(const Surface& picture, const std::string& folder, std::time_t when, std::string* why) {
    if (folder.empty()) {
        *why = "there is no pictures folder (neither XDG_PICTURES_DIR nor a home folder is known)";
        return "";
    }
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error) {
        *why = folder + ": " + error.message();
        return "";
    }
    const std::string path = folder + "/" + ScreenshotName(folder, when);
    if (!platform::WritePng(path, picture)) {
        *why = path + ": " + std::strerror(errno);
        return "";
    }
    return path;
}

}  // namespace shell
