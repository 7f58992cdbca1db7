// Screenshots written with the platform's PNG writer into a folder of their own.
#include "shell/screenshot.h"

#include <filesystem>
#include <system_error>

#include "platform/image/image.h"

namespace shell {

std::string ScreenshotName(const std::string& folder, std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H-%M-%S", &local);
    const std::string base = std::string("zubarino-") + stamp;
    std::string name = base + ".png";
    for (int n = 2; std::filesystem::exists(folder + "/" + name); ++n) name = base + "-" + std::to_string(n) + ".png";
    return name;
}

std::string SaveScreenshot(const Surface& picture, const std::string& folder, std::time_t when, std::string* why) {
    if (folder.empty()) {
        *why = "neither XDG_PICTURES_DIR nor HOME is set";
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
        *why = path + ": cannot be written";
        return "";
    }
    return path;
}

}  // namespace shell
