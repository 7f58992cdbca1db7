// Screenshots: the game's own picture saved as a PNG file named after the moment.
#pragma once

#include <ctime>
#include <string>

#include "platform/image/surface.h"

namespace shell {

// The file name for a screenshot taken at a local time: zubarino-YYYY-MM-DD-HH-MM-SS.png,
// with -2, -3, … before the extension when that name is taken in folder.
std::string ScreenshotName(const std::string& folder, std::time_t when);

// Saves picture in folder (made when missing) and returns the file's path, or "" with
// the reason in *why.
std::string SaveScreenshot(const Surface& picture, const std::string& folder, std::time_t when, std::string* why);

}  // namespace shell
